#pragma once

// A transponder that speaks the standard sentences answers a sentence or a
// query it will not take with a NAK: the formatter it refuses, a reason code
// and, often, a text of its own.
//
//   $AINAK,EC,SSD,SIM0001,11,NAME IS NOT 0-20 SIX-BIT CHARACTERS*hh
//
// The configuration page awaits the formatters it has written or asked for
// until their reply comes; a NAK of an awaited formatter is a refusal the
// user is told about ("The transponder refused SSD: ... (reason 11: ...)").
// A NAK of anything else (another program's query, the alarm page's) is not
// its business.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/AisRecords.h"
#include "ui/MessageTable.h"

namespace navoro {

struct Refusal {
    std::string Formatter;  // "SSD"
    int Reason = -1;        // 0-99; -1: not given
    std::string Text;       // the transponder's own words; may be empty
};

class RefusalWatch {
  public:
    // A sentence or a query of `formatter` went out ("SSD"; a whole sentence
    // line "$ECSSD,..." gives its formatter). A proprietary sentence is not
    // awaited. At most kMaxAwaited formatters are awaited at once.
    void Expect(std::string_view formatterOrLine);
    // A reply of `formatter` came: it was not refused.
    void Answered(std::string_view formatter);
    // A NAK: the refusal when its formatter is awaited (then no longer).
    std::optional<Refusal> Take(const NakRecord& nak);
    void Clear() { awaited_.clear(); }
    bool Awaits(std::string_view formatter) const;

    static constexpr std::size_t kMaxAwaited = 8;

  private:
    std::vector<std::string> awaited_;
};

// The standard meaning of a NAK reason code; nothing for a reserved code,
// a maker's own (50-99) or none.
std::optional<MessageId> NakReasonText(int reason);

// What the user reads: "The transponder refused SSD: <its text, else the
// standard meaning> (reason N[: the standard meaning])", without the
// parenthesis when the NAK gives no reason code.
std::string RefusalText(const Refusal& refusal, const MessageTable& messages);

}  // namespace navoro
