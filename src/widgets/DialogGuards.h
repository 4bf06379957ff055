#pragma once

class QWidget;

namespace norva {

class Prompt;

// A window that must not close while it works. The main window asks its child windows before it closes.
class BusyWindow {
public:
    virtual ~BusyWindow() = default;
    virtual bool isBusy() const = 0;
};

// True when a child window of `window` is busy.
bool hasBusyChildWindow(const QWidget &window);

// What a busy window, or the main window over one, says when it is asked to close.
void informCloseRefused(Prompt &prompt);

// QDialog makes every push button auto-default, so Enter in any text box would click the first one. Call
// once the dialog's buttons exist: afterwards Enter does only what a control itself binds to it.
void clearDefaultButtons(QWidget &dialog);

}  // namespace norva
