#pragma once

#include <QCoreApplication>

// What a pane asks of the application that hosts it.
class IKPreviewPaneHost
{
public:
    virtual ~IKPreviewPaneHost() = default;

    // Closes every pane and asks the file-manager windows that hold them to close.
    virtual void closeAllPreviewsAndParents() = 0;
};

// The running application as the panes' host; null when it is none.
inline IKPreviewPaneHost *previewPaneHost()
{
    return dynamic_cast<IKPreviewPaneHost *>(QCoreApplication::instance());
}
