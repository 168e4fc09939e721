#pragma once

#include "klitewidget.h"

class KLiteClickableLabel;
class KUserCloudSpaceBar;

// The cloud-space row of the personal panel: the used/total text with the usage bar, which
// open the cloud landing page, and an "Expand" link to the membership pay panel. The sizes
// are read from the cloud settings of the current user each time the row is shown.
class KUserCloudSpaceWidget : public KLiteWidget
{
    Q_OBJECT
public:
    explicit KUserCloudSpaceWidget(QWidget *parent = nullptr);

signals:
    void hidePanel();

private slots:
    void onClickSpaceInfo();
    void onClickExpandBtn();
    void onClickSpaceBar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void initUi();
    void updateCloudSpace();
    void setSpaceText(qint64 used, qint64 total);

    KUserCloudSpaceBar *bar = nullptr;
    KLiteClickableLabel *spaceLabel = nullptr;
    KLiteClickableLabel *expandLabel = nullptr;
};
