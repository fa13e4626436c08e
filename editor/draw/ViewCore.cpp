/*
 * Zeroes the working display switches below kSwNumbers and leaves later ones alone.
 */
#include "editor/draw/ViewCore.h"

namespace kel {

void CKelViewCore::ClearDisplaySwitches() {
    for (int i = 0; i < kSwNumbers; ++i) m_bySwitch[i] = 0;
}

}  // namespace kel
