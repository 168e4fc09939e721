#pragma once

#include <QAbstractNativeEventFilter>

// The last native event filter of the application: consumes the carrier events of posted
// messages that no other filter took, so that Qt does not report them as unhandled.
class KMessageCarrierSink : public QAbstractNativeEventFilter
{
public:
    // Installs the sink on the running application; filters installed later run before it.
    static void install();

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
};
