#pragma once

// Registers the account area's icons under ":/icons_svg/" (the default avatar, the
// enterprise halo and badge); later calls do nothing.
void registerAccountIcons();
