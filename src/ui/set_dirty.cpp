/*
 * Requests a vertex rebuild on each Update; an unset m_graphic skips it.
 */
#include "ui/set_dirty.h"

#include "engine/graphic.h"

namespace tw {

void SetDirty::Update() {
    if (m_graphic) m_graphic->SetVerticesDirty();
}

}  // namespace tw
