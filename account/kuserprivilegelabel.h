#pragma once

#include "kcorvelcfgparser.h"
#include "kliteclickablelabel.h"

// A clickable label configured by the operations configuration: a text in one colour, or a
// picture, and a click action.
class KUserPrivilegeLabel : public KLiteClickableLabel, public KCorvelCfgParser
{
    Q_OBJECT
public:
    explicit KUserPrivilegeLabel(QWidget *parent = nullptr);
    ~KUserPrivilegeLabel() override;

    void requestResources() override;
    void applyResources() override;

private:
    void onLabelClicked();
};
