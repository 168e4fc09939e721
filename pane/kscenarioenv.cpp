#include "kscenarioenv.h"

#include "widestring.h"
#include "winenvironment.h"

#include <QDateTime>
#include <mutex>

namespace {

const std::u16string chainVariable = u"_k_Scenario_t_";

std::mutex &scenarioLock()
{
    static std::mutex lock;
    return lock;
}

std::u16string decimal(qint64 value)
{
    return QString::number(value).toStdU16String();
}

void setEnv(const std::u16string &name, const std::u16string &value)
{
    SetEnvironmentVariableW(name.c_str(), value.c_str());
}

void removeEnv(const std::u16string &name)
{
    SetEnvironmentVariableW(name.c_str(), nullptr);
}

// Where token stands in list as a whole token: followed by the end or by the next "&&". One
// token can be the start of another ("..._1234" and "..._12345").
std::size_t findToken(const std::u16string &list, const std::u16string &token)
{
    for (std::size_t at = list.find(token); at != std::u16string::npos;
         at = list.find(token, at + 1)) {
        const std::size_t end = at + token.size();
        if (end == list.size() || list.compare(end, 2, u"&&") == 0)
            return at;
    }
    return std::u16string::npos;
}

} // namespace

KScenarioEnv::KScenarioEnv(const std::u16string &name, LPCWSTR program, LPCWSTR argLine)
{
    if (!needsScenarioEnv(program, argLine))
        return;
    scenarioId = decimal(QDateTime::currentSecsSinceEpoch());
    token = u"&&" + name + u"_" + QString::number(quintptr(this)).toStdU16String();
    this->argLine = argLine;
    switchEnv(false);
}

KScenarioEnv::~KScenarioEnv()
{
    if (!scenarioId.empty())
        switchEnv(true);
}

void KScenarioEnv::switchEnv(bool restoring)
{
    const std::lock_guard<std::mutex> lock(scenarioLock());
    if (restoring)
        restore();
    else
        apply();
}

void KScenarioEnv::apply()
{
    const std::u16string chain = getEnvString(chainVariable);
    if (chain.empty())
        setEnv(chainVariable, scenarioId);
    else
        scenarioId = chain;
    const std::u16string list = chainVariable + scenarioId;
    setEnv(list, getEnvString(list) + token);
    setEnv(list + token, argLine);
}

void KScenarioEnv::restore()
{
    if (scenarioId.empty())
        return;
    const std::u16string list = chainVariable + scenarioId;
    removeEnv(list + token);
    std::u16string tokens = getEnvString(list);
    if (tokens.empty() || tokens == token) {
        removeEnv(list);
        removeEnv(chainVariable);
        return;
    }
    const std::size_t at = findToken(tokens, token);
    if (at == std::u16string::npos)
        return;
    setEnv(list, tokens.erase(at, token.size()));
}

bool needsScenarioEnv(LPCWSTR program, LPCWSTR argLine)
{
    if (!program || !argLine)
        return false;
    QString fileName = platform::fromWide(program);
    const int separator = qMax(fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u'/'));
    if (separator >= 0)
        fileName = fileName.mid(separator + 1);
    const QLatin1String launcher("zebmisc.exe");
    if (fileName.size() >= launcher.size()
        && fileName.left(launcher.size()).compare(launcher, Qt::CaseInsensitive) == 0)
        return true;
    return platform::fromWide(argLine).contains(QLatin1String("-User="), Qt::CaseSensitive);
}

std::u16string getEnvString(const std::u16string &name)
{
    std::u16string buffer(MAX_PATH, u'\0');
    DWORD result = GetEnvironmentVariableW(name.c_str(), buffer.data(), DWORD(buffer.size()));
    // A larger result is the size the value needs; it may have grown again meanwhile.
    while (result > buffer.size()) {
        buffer.assign(std::size_t(result) + 1, u'\0');
        result = GetEnvironmentVariableW(name.c_str(), buffer.data(), DWORD(buffer.size()));
    }
    return result == 0 ? std::u16string() : std::u16string(buffer.c_str());
}
