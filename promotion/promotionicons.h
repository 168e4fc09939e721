#pragma once

// Registers the promotion banner's icons under ":/icons_svg/" (the white and the black close
// icon); later calls do nothing.
void registerPromotionIcons();
