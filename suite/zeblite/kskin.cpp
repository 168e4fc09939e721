#include "kskin.h"

#include "jsonparse.h"
#include "kliteskin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QResource>
#include <QWidget>

namespace {
QPointer<KSkin> &currentSkinObject()
{
    static QPointer<KSkin> skin;
    return skin;
}

// A theme package is a UTF-8 JSON document {"skins": {skin: {class: {property: value}}}}.
QJsonObject readPackageSkins(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return platform::parseJson(file.readAll()).object().value(QLatin1String("skins")).toObject();
}

QJsonValue lookUp(const QJsonObject &skins, const QString &skin, const QString &themeClass,
                  const QString &property)
{
    return skins.value(skin).toObject().value(themeClass).toObject().value(property);
}
} // namespace

KSkin::KSkin(QObject *parent) : QObject(parent)
{
    currentSkinObject() = this;
}

KSkin::~KSkin()
{
    if (!sharedResource.isEmpty())
        QResource::unregisterResource(sharedResource);
}

KSkin *KSkin::current()
{
    return currentSkinObject();
}

bool KSkin::setCurrentSkin(const QString &name, bool refreshWidgets)
{
    const KLiteSkinInfo info = KLiteSkin::defaultBaseSkinInfo();
    if (name.isEmpty() || name != info.skinName)
        return false;
    skinName = name;
    baseSkins = readPackageSkins(info.packagePath);
    if (!sharedResource.isEmpty())
        QResource::unregisterResource(sharedResource);
    sharedResource.clear();
    if (!info.sharedResource.isEmpty()) {
        const QString path = QFileInfo(info.packagePath).dir().filePath(info.sharedResource);
        if (QFileInfo::exists(path) && QResource::registerResource(path))
            sharedResource = path;
    }
    if (refreshWidgets && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        const QList<QWidget *> widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets)
            widget->update();
    }
    return !baseSkins.isEmpty();
}

QString KSkin::currentSkin() const
{
    return skinName;
}

bool KSkin::addSubPackage(const QString &baseName, const QString &folder, const QString &skinName)
{
    const QJsonObject skins
        = readPackageSkins(QDir(folder).filePath(baseName + QLatin1String(".thpk")));
    if (skins.isEmpty())
        return false;
    subPackages.append({skins, skinName});
    return true;
}

QJsonValue KSkin::themeValue(const QString &themeClass, const QString &property,
                             bool includeBase) const
{
    for (auto it = subPackages.crbegin(); it != subPackages.crend(); ++it) {
        const QString skin = it->skinName.isEmpty() ? skinName : it->skinName;
        const QJsonValue value = lookUp(it->skins, skin, themeClass, property);
        if (!value.isUndefined())
            return value;
    }
    if (!includeBase)
        return QJsonValue(QJsonValue::Undefined);
    return lookUp(baseSkins, skinName, themeClass, property);
}
