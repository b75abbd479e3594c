#pragma once
// A button's Alt key clicks it at once, as the keys come: Qt's own answer to the key shows the
// button pressed and clicks it a moment later (a timer), so keys typed right after it (Alt+A,
// then Tab and an entry) would be handled before the click, in a row the click has not yet
// made. The program installs this once at start-up.

// Installs the answer for every button of the application.
void ClickButtonsAtOnceOnTheirKeys();
