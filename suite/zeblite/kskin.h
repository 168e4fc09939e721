#pragma once

#include "ikliteskin.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QStringList>
#include <QVector>

// The application's skin: the base theme package of the default base skin and the
// sub-packages added over it. Theme look-ups go to the most recently created skin
// that still lives (KSkin::current).
//
// A theme package (.thpk) is a UTF-8 JSON document:
//   {"skins": {"<skin>": {"<theme class>": {"<property>": <value>}}}}
// A value is a colour name ("#RRGGBB", or "#AARRGGBB" read alpha first), a number, or
// an object with "color", "font-family", "font-size" (design pixels) and "font-weight"
// (100 to 900). State variants are properties of their own ("background:hover").
class KSkin : public QObject, public IKLiteSkin
{
    Q_OBJECT
public:
    explicit KSkin(QObject *parent = nullptr);
    ~KSkin() override;

    static KSkin *current();

    bool setCurrentSkin(const QString &name, bool refreshWidgets) override;
    QString currentSkin() const override;

    // Adds folder/baseName.thpk over the base package; skinName picks its skin section
    // (empty: the current skin). Returns false when the file is not a theme package.
    bool addSubPackage(const QString &baseName, const QString &folder, const QString &skinName);

    // The value of a theme class's property: sub-packages first (latest added wins),
    // then, with includeBase, the base package. Undefined when no package has it.
    QJsonValue themeValue(const QString &themeClass, const QString &property,
                          bool includeBase) const;

private:
    struct SubPackage
    {
        QJsonObject skins;
        QString skinName;
    };

    QString skinName;
    QJsonObject baseSkins;
    QVector<SubPackage> subPackages;
    QString sharedResource;
};
