/*
 * Keeps the row's scroll offset and notifies only when the value changes.
 */
#include "common_widgets/lists/sideways_row_model.h"

namespace plyx {

void SidewaysRowModel::setScrolled(qreal scrolled) {
    if (scrolled == m_scrolled)
        return;
    m_scrolled = scrolled;
    emit scrolledChanged();
}

} // namespace plyx
