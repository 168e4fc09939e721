#pragma once

#include <QDialog>

class KLiteButton;
class KLiteLabel;
class QHBoxLayout;
class QVBoxLayout;

// The suite's message dialog: a frameless panel with a title row and its close box, an
// optional icon beside the content, and a row of typed buttons, each of which ends the dialog
// with its result. The close box ("klitecontentdlg_close_btn"), Escape and closing the window
// end it with 0 (Rejected).
class KLiteContentDlg : public QDialog
{
    Q_OBJECT
public:
    enum IconType { NoIcon = 0, InformationIcon = 1, WarningIcon = 2 };
    enum ButtonType { NormalButton = 0, PrimaryButton = 1, WarningButton = 2 };

    explicit KLiteContentDlg(QWidget *parent, IconType iconType = NoIcon);

    void setTitle(const QString &title);
    QString title() const;

    // Adds a button named "klitecontentdlg_button_" + result at the end of the button row; a
    // click ends the dialog with result.
    KLiteButton *addButton(ButtonType type, const QString &text, int result);

    // Where the content sits in the content area, top to bottom; across it fills the area (a
    // widget's own alignment places it in its row).
    void setContentAlignment(Qt::Alignment alignment);
    // Puts the widget into the content area at index (-1: after the others), with its own
    // alignment (0: the area's).
    void setCustomContentWidget(QWidget *widget, int index, Qt::Alignment alignment);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KLiteLabel *titleLabel;
    KLiteButton *closeBox;
    QVBoxLayout *contentLayout;
    QHBoxLayout *buttonRow;
};
