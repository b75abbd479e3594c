#pragma once
// The prints of worksheets A and A-1, on landscape pages. A file number below 1 writes the
// worksheet's own file ("A.prt", "A1.prt") in the report's folder and sends it to the
// printer; 1 or more adds the pages to the caller's open print file, which stays open.

void PrintWorksheetA(int fileNumber);
void PrintWorksheetA1(int fileNumber);
