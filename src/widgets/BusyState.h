#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace norva {

// Whether a window is in the middle of an operation. Operations nest (one may run another, and a wait
// lets input through), so the state is a count: it ends only when the outermost operation ends. While
// busy, the controls given to it are disabled, so that a click or key on them does nothing and the user
// sees it; afterwards they come back as they were, and so does the focus.
class BusyState {
public:
    // Told when the window becomes busy (true) and when its outermost operation ends (false).
    using Listener = std::function<void(bool busy)>;

    explicit BusyState(Listener changed = {}) : m_changed(std::move(changed)) {}

    // The controls that start operations or close the window, made inert while busy. Give the panels that
    // hold them: operations enable and disable single buttons as they go, which a disabled panel outlasts.
    void setInertWhileBusy(const QList<QWidget *> &panels);

    bool isBusy() const { return m_depth > 0; }

    // One operation, from its construction to its end.
    class Operation {
    public:
        explicit Operation(BusyState &state) : m_state(state) { m_state.begin(); }
        ~Operation() { m_state.end(); }
        Operation(const Operation &) = delete;
        Operation &operator=(const Operation &) = delete;

    private:
        BusyState &m_state;
    };

private:
    void begin();
    void end();

    int m_depth = 0;
    Listener m_changed;
    QList<QPointer<QWidget>> m_panels;
    QList<QPointer<QWidget>> m_disabled;  // the panels this state disabled (one disabled before stays so)
    QPointer<QWidget> m_focus;  // where the user was when the window became busy
};

}  // namespace norva
