#pragma once

namespace vrx::product {

// The setting [product] independentMode of <home>/settings/suite.ini; defaultValue when unset.
bool isIndependentMode(bool defaultValue);

} // namespace vrx::product
