// A NAK of what the configuration page sent: which ones it takes (the
// formatters it awaits), and what the user reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "codec/Router.h"
#include "config/Refusals.h"
#include "tests/support/Sentence.h"

namespace navoro {
namespace {

// A NAK as the codec parses it off the line.
NakRecord ParsedNak(const std::string& body) {
    const auto codec = std::make_unique<Codec>();
    const std::string line = test::Sentence(body);
    EXPECT_TRUE(RouteSentence(*codec, line.c_str(), line.size())) << body;
    return codec->Received.Nak;
}

TEST(WriteRefusal, TheTextNamesTheFormatterTheTransponderWordsAndTheReason) {
    MessageTable messages;
    messages.LoadBuiltInTexts();
    const struct {
        const char* nak;
        const char* text;
    } cases[] = {
        {"$AINAK,EC,SSD,SIM0001,11,NAME IS NOT 0-20 SIX-BIT CHARACTERS",
         "The transponder refused SSD: NAME IS NOT 0-20 SIX-BIT CHARACTERS (reason 11: a "
         "problem with a data field of the sentence)"},
        // No words of its own: the standard meaning.
        {"$AINAK,EC,SSD,SIM0001,1,",
         "The transponder refused SSD: sentence formatter not "
         "supported (reason 1)"},
        {"$AINAK,EC,SSD,,0,",
         "The transponder refused SSD: query functionality not supported "
         "(reason 0)"},
        // Reserved codes, a maker's own, none at all.
        {"$AINAK,EC,SSD,,8,", "The transponder refused SSD: a reserved code (reason 8)"},
        {"$AINAK,EC,SSD,,48,", "The transponder refused SSD: a reserved code (reason 48)"},
        {"$AINAK,EC,SSD,,73,BUSY",
         "The transponder refused SSD: BUSY (reason 73: the maker's own code)"},
        {"$AINAK,EC,SSD,,73,", "The transponder refused SSD: the maker's own code (reason 73)"},
        {"$AINAK,EC,SSD,,,", "The transponder refused SSD: no reason given"},
        {"$AINAK,EC,SSD,,,FULL", "The transponder refused SSD: FULL"},
        // Its words as they are, a "%2" among them included.
        {"$AINAK,EC,SSD,,49,  100%2 FULL ",
         "The transponder refused SSD: 100%2 FULL (reason "
         "49: other reason)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nak);
        RefusalWatch watch;
        watch.Expect("$ECSSD,SEA1234,SEA TEST ONE,120,30,7,12,0,AI*hh\r\n");
        const std::optional<Refusal> refusal = watch.Take(ParsedNak(c.nak));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(RefusalText(*refusal, messages), c.text);
    }
}

TEST(WriteRefusal, OnlyAnAwaitedFormatterIsARefusal) {
    RefusalWatch watch;
    watch.Expect("$PLMO,S,DBG,30,1");  // proprietary: never answered with a NAK
    watch.Expect("SSD");               // a query
    watch.Expect("$ECVSD,70,7.2,18,HAMBURG,163000.00,14,06,5,0*hh\r\n");
    EXPECT_FALSE(watch.Awaits("DBG"));
    EXPECT_FALSE(watch.Take(ParsedNak("$AINAK,EC,ACA,,3,NO REGION")));  // the alarms page's
    watch.Answered("VSD");                                              // its reply came
    EXPECT_FALSE(watch.Take(ParsedNak("$AINAK,EC,VSD,,11,")));
    EXPECT_TRUE(watch.Take(ParsedNak("$AINAK,EC,SSD,,11,")));
    EXPECT_FALSE(watch.Take(ParsedNak("$AINAK,EC,SSD,,11,")));  // once per sending
    EXPECT_FALSE(watch.Take(ParsedNak("$AINAK,EC,,,1,")));      // no formatter named
    // A bounded list: the oldest gives way.
    for (const char* f : {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG", "HHH", "III"})
        watch.Expect(f);
    EXPECT_FALSE(watch.Awaits("AAA"));
    EXPECT_TRUE(watch.Awaits("III"));
}

}  // namespace
}  // namespace navoro
