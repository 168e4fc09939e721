#pragma once

#include <QString>

class KLiteButton;
class KLiteToolTip;
class QEvent;

// The pane's function buttons: their look, their compact form and the tooltip of the compact
// form.

// Theme class "KPreviewFunctionButton", 24 design pixels high, at least 24 wide, a 16 x 16 icon
// and margins of 5; the tooltip, when given, opens below the button with the button's text.
void applyFunctionButtonLook(KLiteButton *button, KLiteToolTip *toolTip);

// Compact: the icon alone in 24 x 24. Normal: the text, no Qt tooltip, a free width from 24.
void setButtonCompact(bool compact, KLiteButton *button, const QString &text);

// While the button shows its icon alone, Enter pops the tooltip up and Leave hides it; true when
// the event was one of them and is consumed.
bool handleCompactToolTip(KLiteButton *button, KLiteToolTip *toolTip, QEvent *event);
