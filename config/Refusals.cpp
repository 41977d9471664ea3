#include "config/Refusals.h"

#include <algorithm>
#include <cstring>

namespace navoro {

namespace {

// The reason codes of the interface standard's NAK.
struct ReasonText {
    int Reason;
    MessageId Text;
};
constexpr ReasonText kReasonTexts[] = {
    {0, MessageId::NakReason0},   {1, MessageId::NakReason1},   {2, MessageId::NakReason2},
    {3, MessageId::NakReason3},   {4, MessageId::NakReason4},   {5, MessageId::NakReason5},
    {6, MessageId::NakReason6},   {7, MessageId::NakReason7},   {10, MessageId::NakReason10},
    {11, MessageId::NakReason11}, {49, MessageId::NakReason49},
};
constexpr int kFirstMakerReason = 50;

// "SSD" of "$ECSSD,...", of "SSD" itself; empty for a proprietary sentence
// or what has no formatter.
std::string FormatterOf(std::string_view text) {
    if (!text.empty() && (text[0] == '$' || text[0] == '!')) {
        if (text.size() < 7 || text[1] == 'P' || text[6] != ',') return {};
        text = text.substr(3, 3);
    }
    if (text.size() != 3) return {};
    for (const char c : text)
        if (c < 'A' || c > 'Z') return {};
    return std::string(text);
}

// %1 to %3 of `pattern` by the values, in one pass (a value's own "%2" stays).
std::string Fill(std::string_view pattern, const std::string (&values)[3]) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '3') {
            text += values[pattern[i + 1] - '1'];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace

void RefusalWatch::Expect(std::string_view formatterOrLine) {
    std::string formatter = FormatterOf(formatterOrLine);
    if (formatter.empty() || Awaits(formatter)) return;
    if (awaited_.size() >= kMaxAwaited) awaited_.erase(awaited_.begin());
    awaited_.push_back(std::move(formatter));
}

void RefusalWatch::Answered(std::string_view formatter) {
    std::erase(awaited_, formatter);
}

bool RefusalWatch::Awaits(std::string_view formatter) const {
    return std::find(awaited_.begin(), awaited_.end(), formatter) != awaited_.end();
}

std::optional<Refusal> RefusalWatch::Take(const NakRecord& nak) {
    const std::string formatter(nak.Formatter, strnlen(nak.Formatter, sizeof nak.Formatter));
    if (formatter.empty() || !Awaits(formatter)) return std::nullopt;
    Answered(formatter);
    Refusal refusal;
    refusal.Formatter = formatter;
    refusal.Reason = nak.Reason;
    refusal.Text.assign(nak.Text, strnlen(nak.Text, sizeof nak.Text));
    // Blanks around the words say nothing.
    const std::size_t first = refusal.Text.find_first_not_of(' ');
    refusal.Text = first == std::string::npos
                       ? std::string()
                       : refusal.Text.substr(first, refusal.Text.find_last_not_of(' ') - first + 1);
    return refusal;
}

std::optional<MessageId> NakReasonText(int reason) {
    for (const ReasonText& entry : kReasonTexts)
        if (entry.Reason == reason) return entry.Text;
    return std::nullopt;
}

std::string RefusalText(const Refusal& refusal, const MessageTable& messages) {
    const std::optional<MessageId> standard = NakReasonText(refusal.Reason);
    std::string meaning;
    if (standard) {
        meaning = messages.Text(*standard);
    } else if (refusal.Reason >= kFirstMakerReason) {
        meaning = messages.Text(MessageId::NakReasonMaker);
    } else if (refusal.Reason >= 0) {
        meaning = messages.Text(MessageId::NakReasonReserved);
    }
    std::string said = !refusal.Text.empty() ? refusal.Text : meaning;
    if (said.empty()) said = messages.Text(MessageId::NakNoReason);
    if (refusal.Reason < 0)
        return Fill(messages.Text(MessageId::NakRefusedNoCode), {refusal.Formatter, said, {}});
    std::string reason = std::to_string(refusal.Reason);
    // Beside the transponder's own words, the code's meaning too.
    if (!refusal.Text.empty() && !meaning.empty()) reason += ": " + meaning;
    return Fill(messages.Text(MessageId::NakRefused), {refusal.Formatter, said, reason});
}

}  // namespace navoro
