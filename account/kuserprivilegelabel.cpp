#include "kuserprivilegelabel.h"

KUserPrivilegeLabel::KUserPrivilegeLabel(QWidget *parent) : KLiteClickableLabel(parent)
{
    connect(this, &KLiteClickableLabel::labelClicked, this, &KUserPrivilegeLabel::onLabelClicked,
            Qt::DirectConnection);
}

KUserPrivilegeLabel::~KUserPrivilegeLabel() = default;

void KUserPrivilegeLabel::onLabelClicked()
{
    doAction(this);
}

void KUserPrivilegeLabel::requestResources()
{
    requestMaterials(this, corvelMembershipPosition);
}

// A picture that did not come leaves the text and the size alone: a null picture would fix
// the label at nothing, and every later text-only record would stay invisible.
void KUserPrivilegeLabel::applyResources()
{
    hide();
    setNormalColor(QColor());
    setHoverColor(QColor());
    setActiveColor(QColor());
    setText(QString());
    setPixmap(QPixmap());
    if (!config.textColor.isEmpty()) {
        const QColor color = colorFromRgba(config.textColor);
        setNormalColor(color);
        setHoverColor(color);
        setActiveColor(color);
    }
    if (!config.text.isEmpty())
        setText(config.text);
    if (!values.isEmpty()) {
        const QPixmap picture = loadPixmap(values.first(), QSize());
        if (!picture.isNull()) {
            setFixedSize(picture.size());
            setPixmap(picture);
            setScaledContents(true);
        }
    }
    show();
    update();
}
