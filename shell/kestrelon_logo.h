#pragma once
// The maker's logo, drawn rather than loaded so the program needs no picture files: the
// main window's logo and icon, the splash window's and the About window's pictures.

#include <QIcon>
#include <QPixmap>

QPixmap KestrelonLogo(int size);
QIcon KestrelonIcon();
