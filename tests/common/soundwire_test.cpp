#include "common/soundwire.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace melvora::soundwire {
namespace {

std::string withoutEnd(std::string line) {
    EXPECT_EQ(line.back(), '\n') << line;
    line.pop_back();
    return line;
}

// Each request as the sound process reads it, and read back to what was
// written, at the ends of each number's range too.
TEST(SoundWire, EveryRequestIsWrittenAndReadBack) {
    struct Case {
        RequestHead head;
        const char* line;
    };
    const Case cases[] = {
        {{Request::file, 3, 0, 17}, "file 3 17\n"},
        {{Request::file, 0, 0, 0}, "file 0 0\n"},
        {{Request::file, UINT_MAX, 0, largestBody}, "file 4294967295 67108864\n"},
        {{Request::speech, 7, 22050, 4096}, "speech 7 22050 4096\n"},
        {{Request::speech, 1, 0, 0}, "speech 1 0 0\n"},
        {{Request::speech, UINT_MAX, INT_MAX, largestBody}, "speech 4294967295 2147483647 67108864\n"},
        {{Request::hush, 12, 0, 0}, "hush 12\n"},
        {{Request::tick, 5, 0, 0}, "tick 5\n"},
        {{Request::tick, UINT_MAX, 0, 0}, "tick 4294967295\n"},
        {{Request::round, 0, 0, 0}, "round 0\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(requestLine(c.head), c.line);
        EXPECT_EQ(readRequest(withoutEnd(requestLine(c.head))), c.head) << c.line;
    }
    EXPECT_EQ(fileRequest(3, 17), "file 3 17\n");
    EXPECT_EQ(speechRequest(7, 22050, 4096), "speech 7 22050 4096\n");
    EXPECT_EQ(hushRequest(12), "hush 12\n");
    EXPECT_EQ(stepRequest(5, false), "tick 5\n");
    EXPECT_EQ(stepRequest(6, true), "round 6\n");
}

// What the sound process refuses to read as a request: it ends rather than
// play something the program did not ask for.
TEST(SoundWire, MalformedRequestsAreRefused) {
    const char* lines[] = {
        "",
        "file",
        "file 3",
        "file 3 17 1",
        "file 3 17 ",
        "file  3 17",
        " file 3 17",
        "File 3 17",
        "file x 17",
        "file 3 -1",
        "file -3 17",
        "file +3 17",
        "file 3 0x11",
        "file 3 17\r",
        "file 4294967296 17",
        "speech 7 4096",
        "speech 7 -22050 4096",
        "speech 7 22050.0 4096",
        "speech 7 2147483648 4096",
        "speech 7 22050 4096 1",
        "hush",
        "hush 12 0",
        "hush 12 ",
        "hush a",
        "tick",
        "tick 5 0",
        "tick 5 ",
        "tick -5",
        "tick 4294967296",
        "Tick 5",
        "round",
        "round 6 3",
        "round x",
        "ticks 5",
        "tell 1 2",
        "done 1",
    };
    for (const char* line : lines) EXPECT_EQ(readRequest(line), std::nullopt) << '"' << line << '"';
}

// A body past the largest is refused on reading, and never written: a phrase
// or a path that long is told as failed where it is made.
TEST(SoundWire, ABodyPastTheLargestIsRefused) {
    const std::string largest = std::to_string(largestBody);
    const std::string past = std::to_string(largestBody + 1);
    EXPECT_TRUE(readRequest("file 1 " + largest).has_value());
    EXPECT_TRUE(readRequest("speech 1 22050 " + largest).has_value());
    EXPECT_EQ(readRequest("file 1 " + past), std::nullopt);
    EXPECT_EQ(readRequest("speech 1 22050 " + past), std::nullopt);
    EXPECT_EQ(readRequest("speech 1 22050 99999999999999999999999"), std::nullopt);

    EXPECT_TRUE(fits({Request::speech, 1, 22050, largestBody}));
    EXPECT_FALSE(fits({Request::speech, 1, 22050, largestBody + 1}));
    EXPECT_FALSE(fits({Request::file, 1, 0, largestBody + 1}));
    EXPECT_FALSE(fits({Request::speech, 1, -1, 10}));
    EXPECT_TRUE(fits({Request::hush, UINT_MAX, 0, 0}));
}

// The sound process gives up on a line that grows past the longest with no
// end in sight; every request the program can write is shorter.
TEST(SoundWire, EveryRequestLineIsShorterThanTheLongest) {
    for (const RequestShape& shape : requestShapes) {
        const std::string line = requestLine({shape.kind, UINT_MAX, INT_MAX, largestBody});
        EXPECT_LT(line.size(), longestLine) << line;
    }
}

// Each reply as the program reads it, and read back.
TEST(SoundWire, EveryReplyIsWrittenAndReadBack) {
    struct Case {
        ReplyLine reply;
        const char* line;
    };
    const Case cases[] = {
        {{Reply::hello, 2}, "hello 2\n"}, {{Reply::hello, 0}, "hello 0\n"},
        {{Reply::done, 7}, "done 7\n"},   {{Reply::said, UINT_MAX}, "said 4294967295\n"},
        {{Reply::alert, 3}, "alert 3\n"}, {{Reply::mute, 0}, "mute\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replyLine(c.reply.kind, c.reply.number), c.line);
        EXPECT_EQ(readReply(withoutEnd(replyLine(c.reply.kind, c.reply.number))), c.reply) << c.line;
    }
    // A reply with no number writes none, whatever it is given.
    EXPECT_EQ(replyLine(Reply::mute, 5), "mute\n");
}

// What the program does not take for a reply: nothing is acted on, no
// phrase is told as said that the sound process did not name.
TEST(SoundWire, MalformedRepliesAreRefused) {
    const char* lines[] = {
        "",       "done",    "done ",     "done  7",  " done 7",  "done 7 ", "done 7 8",  "Done 7",
        "done x", "done -7", "done +7",   "done 7\r", "done 0x7", "said",    "said 1.5",  "said 4294967296",
        "alert",  "hello",   "hello two", "mute 1",   "mute ",    "muted",   "file 3 17", "speech 7 1 2",
        "hush 1", "tick 1",  "round 1",
    };
    for (const char* line : lines) EXPECT_EQ(readReply(line), std::nullopt) << '"' << line << '"';
}

}  // namespace
}  // namespace melvora::soundwire
