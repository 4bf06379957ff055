/*
 * Counts nested busy periods. The outermost begin disables the registered panels and remembers the
 * focus if it lies inside them; the matching outermost end re-enables them and gives focus back.
 * Each of those two steps reports to the change callback.
 */
#include "widgets/BusyState.h"

#include <QApplication>

#include <algorithm>

namespace norva {

void BusyState::setInertWhileBusy(const QList<QWidget *> &panels)
{
    m_panels = {panels.cbegin(), panels.cend()};
}

void BusyState::begin()
{
    if (m_depth++ > 0)
        return;
    QWidget *focus = QApplication::focusWidget();
    const bool focusInPanels = focus && std::any_of(m_panels.cbegin(), m_panels.cend(), [focus](const QPointer<QWidget> &panel) {
                                   return panel && (panel == focus || panel->isAncestorOf(focus));
                               });
    m_focus = focusInPanels ? focus : nullptr;
    for (const QPointer<QWidget> &panel : std::as_const(m_panels)) {
        // Panels already disabled on their own beforehand are neither touched now nor enabled
        // again at the end.
        if (panel && !panel->testAttribute(Qt::WA_ForceDisabled)) {
            panel->setEnabled(false);
            m_disabled.append(panel);
        }
    }
    if (m_changed)
        m_changed(true);
}

void BusyState::end()
{
    if (--m_depth > 0)
        return;
    for (const QPointer<QWidget> &panel : std::as_const(m_disabled))
        if (panel)
            panel->setEnabled(true);
    m_disabled.clear();
    // Focus returns only to a widget that still exists and is enabled and visible.
    if (m_focus && m_focus->isEnabled() && m_focus->isVisible())
        m_focus->setFocus(Qt::OtherFocusReason);
    m_focus = nullptr;
    if (m_changed)
        m_changed(false);
}

}  // namespace norva
