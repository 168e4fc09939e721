#pragma once

#include "wintypes.h"

#include <string>

// The scenario of a launch that runs elevated or as another user: for exactly the time of the
// launch call the process environment carries the launch chain's id ("_k_Scenario_t_"), the
// chain's token list ("_k_Scenario_t_" + id) and this record's argument line (the list's name
// followed by the record's token), which the started program inherits. Records may overlap:
// they share the chain id and the token list, and each restore takes out only its own token.
class KScenarioEnv
{
public:
    // Applies the record when the launch needs it (needsScenarioEnv).
    KScenarioEnv(const std::u16string &name, LPCWSTR program, LPCWSTR argLine);
    // Restores the environment when the record was applied.
    ~KScenarioEnv();
    KScenarioEnv(const KScenarioEnv &) = delete;
    KScenarioEnv &operator=(const KScenarioEnv &) = delete;

private:
    void switchEnv(bool restore);
    void apply();
    void restore();

    // Empty when the record changed nothing.
    std::u16string scenarioId;
    // "&&" + name + "_" + the record's address.
    std::u16string token;
    std::u16string argLine;
};

// True for a program whose file name begins with "zebmisc.exe" (without regard to case), or an
// argument line that holds "-User="; false when either is missing.
bool needsScenarioEnv(LPCWSTR program, LPCWSTR argLine);

// The variable's value, whole at any length; empty when unset.
std::u16string getEnvString(const std::u16string &name);
