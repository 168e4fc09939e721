/*
 * Shows the user's cloud space as a text and a bar, both filled from sizes kept in the settings.
 * Each time the row is shown the two byte counts are read again, cloudSpaceUsage works out the
 * share and the free space, and the results go to bar and label. Nothing is fetched from the
 * network here, so the figures are as recent as the stored ones. Clicks open the landing page or
 * ask for an upgrade, and then emit hidePanel so that the owner can close itself.
 */
#include "kusercloudspacewidget.h"

#include "accountactions.h"
#include "accounticons.h"
#include "iaccount.h"
#include "kaccountsdkproxy.h"
#include "kcoreapplication.h"
#include "kdrawhelper.h"
#include "kliteclickablelabel.h"
#include "klitestyle.h"
#include "kusercloudspacebar.h"
#include "spacesize.h"
#include "vrx/ktovicloudsettings.h"

#include <QBoxLayout>
#include <QIcon>
#include <QVariantMap>

namespace {

// The stored sizes of the user; 0 for a missing value or one that is no byte count.
quint64 storedSize(const QSettings &settings, const QString &key)
{
    bool ok = false;
    // A stored "2048" gives 2048, while "2 KB" does not convert and gives 0.
    const quint64 bytes = settings.value(key).toULongLong(&ok);
    return ok ? bytes : 0;
}

} // namespace

KUserCloudSpaceWidget::KUserCloudSpaceWidget(QWidget *parent) : KLiteWidget(parent, {})
{
    // Comes before initUi, which loads the logo from the resource path of the account icons.
    registerAccountIcons();
    initUi();
}

void KUserCloudSpaceWidget::initUi()
{
    applyThemeClass(QStringLiteral("KUserPanel_ItemWidget"), false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 10, 12, 10));
    layout->setSpacing(0);

    // Created first but added to the layout last, so it appears below the text row.
    bar = new KUserCloudSpaceBar(this);
    // The same 252 x 6 that the bar draws in, so a share of 1.0 fills it from end to end.
    bar->setFixedSize(KLiteStyle::dpiScaledSize(252, 6));
    connect(bar, &KUserCloudSpaceBar::clicked, this, &KUserCloudSpaceWidget::onClickSpaceBar);

    auto *logo = new KLiteLabel(this, {});
    logo->setFixedSize(KLiteStyle::dpiScaledSize(16, 20));
    logo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    logo->setPixmap(KDrawHelper::loadIcon(QStringLiteral(":/icons_svg/cloudlogo.svg"))
                        .pixmap(KLiteStyle::dpiScaledSize(16, 16), QIcon::Normal, QIcon::Off));

    spaceLabel = new KLiteClickableLabel(this);
    spaceLabel->applyThemeClass(QStringLiteral("KPreviewLabel"), false);
    spaceLabel->setFixedHeight(KLiteStyle::dpiScaledInt(20.0));
    connect(spaceLabel, &KLiteClickableLabel::labelClicked, this,
            &KUserCloudSpaceWidget::onClickSpaceInfo);

    expandLabel = new KLiteClickableLabel(this);
    expandLabel->setText(tr("Expand"));
    expandLabel->applyThemeClass(QStringLiteral("KPreviewLabel_ExpandLab"), false);
    expandLabel->setAlignment(Qt::AlignVCenter);
    connect(expandLabel, &KLiteClickableLabel::labelClicked, this,
            &KUserCloudSpaceWidget::onClickExpandBtn);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(logo);
    row->addSpacing(KLiteStyle::dpiScaledInt(8.0));
    row->addWidget(spaceLabel);
    // Takes up the spare width and so pushes the expand label to the right edge.
    row->addStretch();
    row->addWidget(expandLabel);

    layout->addLayout(row);
    layout->addSpacing(KLiteStyle::dpiScaledInt(6.0));
    layout->addWidget(bar);
}

void KUserCloudSpaceWidget::showEvent(QShowEvent *event)
{
    // Runs before the row is painted, so sizes stored while it was hidden appear at once.
    updateCloudSpace();
    QWidget::showEvent(event);
}

void KUserCloudSpaceWidget::updateCloudSpace()
{
    const vessa::IAccount *account = currentAccount();
    const QString userId = account ? account->userId() : QString();
    vrx::KToviCloudSettings settings(QSettings::UserScope);
    settings.beginGroup(QStringLiteral("usercenter"));
    // Groups nest, so the used size is read from usercenter/<user id>/usedSize, or from
    // usercenter/usedSize when there is no user id.
    if (!userId.isEmpty())
        settings.beginGroup(userId);
    const KCloudSpaceUsage usage
        = cloudSpaceUsage(storedSize(settings, QStringLiteral("usedSize")),
                          storedSize(settings, QStringLiteral("totalSize")));
    bar->setUsage(usage.usedRatio, usage.freeBytes);
    setSpaceText(usage.used, usage.total);
    update();
}

void KUserCloudSpaceWidget::setSpaceText(qint64 used, qint64 total)
{
    if (!spaceLabel)
        return;
    // A total under 1024 bytes counts as no usable data: 1023 shows the error text, 1024 the
    // sizes. The bar has its values by then and is not affected.
    if (total < 1024) {
        spaceLabel->setText(tr("NetWork Error"));
        // Works on a copy of the label's palette, so only the text colour changes.
        QPalette palette = spaceLabel->palette();
        palette.setColor(QPalette::WindowText, QColor(236, 94, 95, 255));
        spaceLabel->setPalette(palette);
        return;
    }
    // The theme colour again after an error text.
    spaceLabel->setPalette(QPalette());
    spaceLabel->applyThemeClass(QStringLiteral("KPreviewLabel"), false);
    spaceLabel->setText(QStringLiteral("%1/%2").arg(formatSpaceSize(quint64(used), true, 2),
                                                    formatSpaceSize(quint64(total), false, 0)));
}

void KUserCloudSpaceWidget::onClickSpaceInfo()
{
    openMyCloudService();
    emit hidePanel();
}

void KUserCloudSpaceWidget::onClickSpaceBar()
{
    // Bar and text lead to the same page, and hidePanel is emitted there, once.
    onClickSpaceInfo();
}

void KUserCloudSpaceWidget::onClickExpandBtn()
{
    if (vessa::KAccountSdkProxy *sdk = KCoreApplication::currentAccountSdk()) {
        // The widget's address travels as a 64-bit integer inside the map, so it means something
        // only while this row exists.
        sdk->upgradeMember(QVariantMap{
            {QStringLiteral("src"), QStringLiteral("arcpane")},
            {QStringLiteral("csource"),
             QStringLiteral("pc_cloud_space&position=arcpane&component=id_card&payconfig="
                            "pc_cloud_tovi_svip")},
            {QStringLiteral("parentWidget"), qlonglong(quintptr(this))},
        });
    }
    // Emitted without the SDK too, so the click closes the panel in either case.
    emit hidePanel();
}
