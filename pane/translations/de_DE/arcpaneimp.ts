<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>PreviewWidget</name>
    <message>
        <source>Loading, please wait ...</source>
        <translation>Wird geladen, bitte warten ...</translation>
    </message>
    <message>
        <source>Unable to preview encrypted compressed file</source>
        <translation>Für verschlüsselte Archive ist keine Vorschau möglich</translation>
    </message>
    <message>
        <source>Do you have a password? Click to decompress and view the file immediately</source>
        <translation>Sie haben das Kennwort? Klicken Sie, um die Datei zu entpacken und sofort anzusehen</translation>
    </message>
    <message>
        <source>extract</source>
        <translation>Entpacken</translation>
    </message>
    <message>
        <source>Preview failed, please try again later</source>
        <translation>Vorschau fehlgeschlagen, bitte versuchen Sie es später erneut</translation>
    </message>
    <message>
        <source>Extract selected</source>
        <translation>Auswahl entpacken</translation>
    </message>
    <message>
        <source>Extract all</source>
        <translation>Alle entpacken</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Upload to Cloud</source>
        <translation>In die Cloud hochladen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Problem feedback</source>
        <translation>Problem melden</translation>
    </message>
    <message>
        <source>Close preview pane</source>
        <translation>Vorschaufenster schließen</translation>
    </message>
    <message>
        <source>Disable arcpane</source>
        <translation>arcpane deaktivieren</translation>
    </message>
    <message>
        <source>Tovi decompression</source>
        <translation>Tovi Entpacken</translation>
    </message>
    <message>
        <source>Preview panel</source>
        <translation>Vorschaubereich</translation>
    </message>
    <message>
        <source>Disable arcpane ?</source>
        <translation>arcpane deaktivieren?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>After disabling, the preview function for compressed files will be turned off. To re-enable it, go to &apos;Tovi Home - Configuration Tool - Advanced - Feature Customization&apos;.</source>
        <translation>Nach dem Deaktivieren ist die Vorschau für komprimierte Dateien ausgeschaltet. Zum erneuten Aktivieren öffnen Sie „Tovi Home – Konfigurationswerkzeug – Erweitert – Funktionen anpassen“.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>KUserCloudSpaceWidget</name>
    <message>
        <source>Expand</source>
        <translation>Erweitern</translation>
    </message>
    <message>
        <source>NetWork Error</source>
        <translation>Netzwerkfehler</translation>
    </message>
</context>
<context>
    <name>KPersonalUserPanel</name>
    <message>
        <source>My Cloud Service</source>
        <translation>Mein Cloud-Dienst</translation>
    </message>
    <message>
        <source>Switch Account</source>
        <translation>Konto wechseln</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>User ID: </source>
        <translation>Benutzer-ID: </translation>
    </message>
</context>
<context>
    <name>KEnterpriseUserPanel</name>
    <message>
        <source>Switch Account</source>
        <translation>Konto wechseln</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Abmelden</translation>
    </message>
</context>
<context>
    <name>KUserStatusWidget</name>
    <message>
        <source>Login Now</source>
        <translation>Jetzt anmelden</translation>
    </message>
</context>
</TS>
