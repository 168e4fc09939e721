#pragma once

#include "corvelconfig.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class KCorvelResDownloader;
class QWidget;

// The operations configuration of a promotion widget: the configuration record, the local
// files of its material pictures, their downloader and the click action. A widget derives
// from a Qt widget class and from this, and implements requestResources (fetch the pictures)
// and applyResources (show the configuration and files).
class KCorvelCfgParser
{
public:
    KCorvelCfgParser();
    virtual ~KCorvelCfgParser();
    KCorvelCfgParser(const KCorvelCfgParser &) = delete;
    KCorvelCfgParser &operator=(const KCorvelCfgParser &) = delete;

    virtual void applyResources() = 0;
    virtual void requestResources() = 0;

    // Stores the configuration and requests its pictures.
    void setConfig(const CorvelConfig &config);
    void setValues(QStringList values);
    // The click action of the configuration: the pay panel or a web page.
    void doAction(QWidget *widget);

    // The product word of the picture folder: the remote value when it is a plain folder
    // name (letters, digits, "-", "_"), else "tovi".
    static QString productName();
    // The picture folder of a position code, created when missing; the product word is the
    // one of the first call. Empty for a code that is no plain folder name.
    static QString resourceDir(const QString &code);
    // The picture at size; an invalid size is the picture's own size in design pixels. Null
    // when the file is missing or holds no usable picture.
    static QPixmap loadPixmap(const QString &path, QSize size);
    // Selected, Active and Normal pixmaps from three paths; null for any other count.
    static QIcon createStateIcon(const QStringList &paths, const QSize &size);
    // "rgba(r, g, b, a)" with a from 0 to 1; invalid unless there are four finite parts in
    // range.
    static QColor colorFromRgba(QString text);

protected:
    // The standard material request: downloads materialKeys into the folder of code, then
    // setValues with one file per key ("" for a missing one) and applyResources, unless
    // widget is gone by then.
    void requestMaterials(QWidget *widget, const QString &code);

    // One local file per material key, "" where there is none.
    QStringList values;
    CorvelConfig config;
    KCorvelResDownloader *downloader;
};
