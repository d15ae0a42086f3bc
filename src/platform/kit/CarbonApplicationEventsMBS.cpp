/*
 * Forwards a process source's switch and termination callbacks to the Event_ methods, turning
 * process ids into serial numbers on the way.
 */
#include "CarbonApplicationEventsMBS.h"

#include "ProcessMBS.h"

CarbonApplicationEventsMBS::~CarbonApplicationEventsMBS()
{
    if (const auto source = source_.lock())
        source->RemoveListener(this);
}

bool CarbonApplicationEventsMBS::Listen()
{
    // A repeated call moves the registration, so the earlier source keeps no pointer to this
    // object.
    if (const auto previous = source_.lock())
        previous->RemoveListener(this);
    const auto source = CurrentProcessSource();
    source_ = source;
    source->AddListener(this);
    return true;
}

QString CarbonApplicationEventsMBS::CreateTypeStringWithOSType(std::uint32_t type) const
{
    if (type == 0)
        return {};
    QString text;
    // High byte first: 0x4150504C gives "APPL".
    for (int shift = 24; shift >= 0; shift -= 8)
        text += QChar::fromLatin1(static_cast<char>((type >> shift) & 0xff));
    return text;
}

void CarbonApplicationEventsMBS::ProcessSwitched(std::optional<ProcessId> frontProcess)
{
    // UnknownProcess still gives a serial number here; only an empty value gives null.
    Event_ApplicationSwitched(frontProcess ? ProcessMBS::SerialNumberOf(*frontProcess) : nullptr);
}

void CarbonApplicationEventsMBS::ProcessTerminated(ProcessId process)
{
    Event_ApplicationTerminated(ProcessMBS::SerialNumberOf(process));
}
