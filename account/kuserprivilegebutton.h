#pragma once

#include "kcorvelcfgparser.h"
#include "klitebutton.h"

// A picture button configured by the operations configuration: one picture, or a pressed,
// a hover and a normal picture, and a click action.
class KUserPrivilegeButton : public KLiteButton, public KCorvelCfgParser
{
    Q_OBJECT
public:
    explicit KUserPrivilegeButton(QWidget *parent = nullptr);
    ~KUserPrivilegeButton() override;

    // Hidden, without icon.
    void resetButton();
    // With true the first picture gives the button its size.
    void setSizeFromImage(bool on);
    // The button's rectangle in screen coordinates.
    QRect globalRect() const;

    void requestResources() override;
    void applyResources() override;

signals:
    void sigMouseEnterBtn();
    void sigMouseLeaveBtn();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void onButtonClicked();

    bool sizeFromImage = false;
};
