#pragma once

#include <QString>

#include <functional>

namespace norva {

class AppControl;
class Clock;
class Launcher;
class Prompt;
struct SessionState;

// Turns an EB11 registration file into an Excel workbook (HTML in Excel's format, CP949, ".xls"): one
// row per payer application with the fixed result "기관만료내역-파일 미적용". Used for EB11 files that
// expired unprocessed.
class Eb11Workbook {
public:
    struct Seams {
        const SessionState &session;  // ExcelFolder, OrgCode
        Prompt &prompt;
        AppControl &appControl;
        const Clock &clock;
        Launcher &launcher;
    };
    // Receives the progress texts of a running export (the window shows them on its waiting panel).
    using ProgressSink = std::function<void(const QString &text)>;

    explicit Eb11Workbook(Seams seams, ProgressSink progress = {});

    // Writes ExcelFolder/excel/<name>_<yymmddhhmmss>.xls from the EB11 file at `path`, then asks whether
    // to open it (when no program opens it, the user is told where it is). A header naming another file or organisation, another organisation's record or a record
    // of an unknown kind stops the conversion; the user is told why before the question. False (and no
    // question) when the folders cannot be made, the EB11 file cannot be read or the workbook cannot be
    // written.
    bool ExportEb11Workbook(const QString &path, const QString &name);
    // ExcelFolder/excel, where the workbooks go.
    QString workbookFolder() const;

    // Pending window events run once per this many records (well under a millisecond), and progress
    // texts are sent once per kProgressInterval records: the window stays responsive at no noticeable cost.
    static constexpr int kEventInterval = 50;
    static constexpr int kProgressInterval = 1000;

private:
    void progress(const QString &text) const;

    Seams m;
    ProgressSink m_progress;
};

}  // namespace norva
