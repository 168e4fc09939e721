#include "kmessagecarriersink.h"

#include "winwindow.h"

#include <QCoreApplication>

void KMessageCarrierSink::install()
{
    static KMessageCarrierSink sink;
    QCoreApplication::instance()->installNativeEventFilter(&sink);
}

bool KMessageCarrierSink::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    MSG msg;
    return platform::decodeNativeEvent(eventType, message, &msg);
}
