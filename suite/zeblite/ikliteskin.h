#pragma once

#include <QString>

// The skin operations that the application calls on its skin object.
class IKLiteSkin
{
public:
    virtual ~IKLiteSkin() = default;
    // Selects the skin by name; refreshWidgets repaints every existing widget.
    virtual bool setCurrentSkin(const QString &name, bool refreshWidgets) = 0;
    virtual QString currentSkin() const = 0;
};
