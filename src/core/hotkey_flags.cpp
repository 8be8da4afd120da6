/*
 * Defines the shared hot-key flags, starting at their declared defaults.
 */
#include "core/hotkey_flags.h"

bool kpAlt = kDefaultKpAlt;
bool kpCtrl = kDefaultKpCtrl;
bool kpShift = kDefaultKpShift;
bool kpScroll = kDefaultKpScroll;
