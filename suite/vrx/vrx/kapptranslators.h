#pragma once

#include <QObject>
#include <QStringList>

class QTranslator;

namespace vrx {

// Loads translation files for the primary UI language and installs them into the
// application; the translators live as long as this object.
class KAppTranslators : public QObject
{
    Q_OBJECT
public:
    explicit KAppTranslators(QObject *parent = nullptr);
    ~KAppTranslators() override;

    // <install>/resources/mui/<lang>/<name>.qm for every name; true when all were installed.
    bool installAppTranslations(const QStringList &names);
    // <folder>/<lang>/<file>.qm from the first folder of dirs::pluginMuiPath that has it,
    // for every file; true when all were installed.
    bool installPluginTranslation(const QString &plugin, const QStringList &files,
                                  const void *locator);

private:
    bool installFirst(const QStringList &folders, const QString &file);

    QList<QTranslator *> m_installed;
};

} // namespace vrx
