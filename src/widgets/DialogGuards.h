#pragma once

class QWidget;

namespace norva {

class Prompt;

// A window that must not close while it works. The main window asks its child windows before it closes.
class BusyWindow {
public:
    virtual ~BusyWindow() = default;
    virtual bool isBusy() const = 0;
    // Asked to close while busy (by the user or by the main window): says why it stays, or, where its work
    // goes on without it, says so and closes. True when it closed. By default it stays.
    virtual bool closeWhileBusy(Prompt &prompt);
};

// Asks each busy child window of `window` to close, stopping at the first that stays; true when none stayed.
bool closeBusyChildWindows(const QWidget &window, Prompt &prompt);

// What a busy window, or the main window over one, says when it is asked to close.
void informCloseRefused(Prompt &prompt);

// QDialog makes every push button auto-default, so Enter in any text box would click the first one. Call
// once the dialog's buttons exist: afterwards Enter does only what a control itself binds to it.
void clearDefaultButtons(QWidget &dialog);

}  // namespace norva
