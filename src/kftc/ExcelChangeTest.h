#pragma once

namespace norva {

class AppControl;
class CmsFolders;
class Eb11Workbook;
class Prompt;

// Command2 ("excel chg test"): the EB11 working file EB110206, when present, moves into the expired EB11
// folder; then the workbook is made from the file there.
void RunExcelChangeTest(const CmsFolders &folders, Eb11Workbook &workbook, Prompt &prompt, AppControl &appControl);

}  // namespace norva
