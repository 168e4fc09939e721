#pragma once

#include <QString>
#include <QStringList>

// The folder of the module that holds the host.
bool getModuleDir(QString &dir);

// An address inside the host's module, for the suite calls that find the add-on's folders.
const void *moduleLocator();

// Installs the translations and the per-language icon resources of the running application.
void initTranslations();

// Prepares the suite's UI-automation hook: its application properties and driver library.
void loadUiAutomationDriver();

// The per-language icon resource files of the UI languages that exist, in language order.
QStringList languageIconResources();
