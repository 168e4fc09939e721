#pragma once

#include <QString>

class KLiteLabel;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

// Pieces of the pane's result pages.

// The page's vertical layout: no margins or spacing, its content in the middle.
QVBoxLayout *newPageLayout(QWidget *page);
// A row that holds the widget in its middle.
QHBoxLayout *newCentredRow(QWidget *widget);
// An 80 x 80 picture of the resource.
KLiteLabel *newPageIcon(const QString &resource);
// A centred text in the theme class.
KLiteLabel *newPageText(const QString &text, const QString &themeClass);
