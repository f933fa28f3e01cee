#pragma once
// What the program and its sound process (melvora-sound) say to each other
// through the sound process's standard input and output, written once for
// both sides. Every line is words separated by one space, numbers in plain
// decimal, and ends with '\n'.
//
// Requests, to the sound process:
//   file <n> <length>\n<path, <length> bytes of UTF-8>
//                                 plays a wave file, cutting off the one before
//   speech <n> <rate> <length>\n<length bytes of signed 16-bit mono samples>
//                                 says a phrase, cutting off the one before
//   hush <n>\n                    cuts off the phrase being said
//   tick <n>\n                    a scanning step's soft tick, beside the voice
//   round <n>\n                   the tone of a step that begins a round again
//                                 (a step's tone cuts off only the one before)
// Replies, from it, one line each:
//   hello <outputs>               ready; how many sound outputs there are
//   done <n>                      request n has been carried out
//   said <n>                      phrase n was heard to its end, or cut off
//   alert <n>                     the file of request n cannot be played
//   mute                          the sound server went away: nothing more
//                                 can be heard from this process, which ends;
//                                 the request it came with was not carried out
//
// A request or reply is one word and one row of its table below; each side
// handles it with one case.

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace melvora::soundwire {

// The largest body a request carries: a longer one is no request of the
// program's (a path, or some minutes of speech, are far shorter).
inline constexpr std::size_t largestBody = 64 * 1024 * 1024;
// The longest line of a request; more bytes with no end of line is no
// request of the program's either.
inline constexpr std::size_t longestLine = 256;

enum class Request { file, speech, hush, tick, round };
enum class Reply { hello, done, said, alert, mute };

// How each request is written: its word, whether a sample rate follows its
// number, and whether a body (its length, then its bytes) does. A new request
// is one more word in the enum and one more row here.
struct RequestShape {
    Request kind;
    std::string_view word;
    bool rate;
    bool body;
};
inline constexpr RequestShape requestShapes[] = {
    {Request::file, "file", false, true},    {Request::speech, "speech", true, true},
    {Request::hush, "hush", false, false},   {Request::tick, "tick", false, false},
    {Request::round, "round", false, false},
};

// How each reply is written: its word, and whether a number follows it.
struct ReplyShape {
    Reply kind;
    std::string_view word;
    bool number;
};
inline constexpr ReplyShape replyShapes[] = {
    {Reply::hello, "hello", true}, {Reply::done, "done", true},  {Reply::said, "said", true},
    {Reply::alert, "alert", true}, {Reply::mute, "mute", false},
};

// One row for each request and reply, in the order of their enums.
template <typename Row, std::size_t N>
constexpr bool inOrder(const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].kind) != i) return false;
    return true;
}
static_assert(inOrder(requestShapes) && inOrder(replyShapes));

// A request's first line, as written and as read. `rate` and `length` are
// 0 where the request has none.
struct RequestHead {
    Request kind;
    unsigned number = 0;
    int rate = 0;
    std::size_t length = 0;

    bool operator==(const RequestHead&) const = default;
};

struct ReplyLine {
    Reply kind;
    unsigned number = 0;

    bool operator==(const ReplyLine&) const = default;
};

namespace detail {

inline constexpr const RequestShape& shapeOf(Request kind) {
    for (const RequestShape& s : requestShapes)
        if (s.kind == kind) return s;
    return requestShapes[0];
}

inline constexpr const ReplyShape& shapeOf(Reply kind) {
    for (const ReplyShape& s : replyShapes)
        if (s.kind == kind) return s;
    return replyShapes[0];
}

inline void appendNumber(std::string& line, long long value) {
    line += ' ';
    line += std::to_string(value);
}

// The words of a line, one at a time.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    // The next word: empty when there is none left, or where two spaces meet.
    std::string_view next() {
        if (done_) return {};
        const std::size_t space = rest_.find(' ');
        const std::string_view word = rest_.substr(0, space);
        done_ = space == std::string_view::npos;
        rest_ = done_ ? std::string_view{} : rest_.substr(space + 1);
        return word;
    }
    // Whether every word has been taken; a line ending in a space has one
    // more, empty.
    bool done() const { return done_; }

private:
    std::string_view rest_;
    bool done_ = false;
};

// A number in plain decimal digits, no sign, no spaces, that fits.
template <typename Number>
std::optional<Number> readNumber(std::string_view word) {
    Number value{};
    if (word.empty() || word.front() < '0' || word.front() > '9') return std::nullopt;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

}  // namespace detail

// The request's first line, '\n' included: "speech 7 22050 4096\n".
inline std::string requestLine(const RequestHead& head) {
    const RequestShape& shape = detail::shapeOf(head.kind);
    std::string line(shape.word);
    detail::appendNumber(line, head.number);
    if (shape.rate) detail::appendNumber(line, head.rate);
    if (shape.body) detail::appendNumber(line, static_cast<long long>(head.length));
    line += '\n';
    return line;
}

inline std::string fileRequest(unsigned number, std::size_t pathBytes) {
    return requestLine({Request::file, number, 0, pathBytes});
}
inline std::string speechRequest(unsigned number, int rate, std::size_t sampleBytes) {
    return requestLine({Request::speech, number, rate, sampleBytes});
}
inline std::string hushRequest(unsigned number) {
    return requestLine({Request::hush, number, 0, 0});
}
// A scanning step's sound: the round's tone or the tick.
inline std::string stepRequest(unsigned number, bool roundBegins) {
    return requestLine({roundBegins ? Request::round : Request::tick, number, 0, 0});
}

inline constexpr bool bodyFits(std::size_t bytes) {
    return bytes <= largestBody;
}

// Whether the other side would take this request: no negative rate, no body
// past the largest. One it would not is never sent.
inline constexpr bool fits(const RequestHead& head) {
    return head.rate >= 0 && bodyFits(head.length);
}

// A request's first line (without its '\n'); nothing when it is none of the
// program's: an unknown word, a missing or extra word, a number that is not
// one, a body past the largest.
inline std::optional<RequestHead> readRequest(std::string_view line) {
    detail::Words words(line);
    const std::string_view word = words.next();
    for (const RequestShape& shape : requestShapes) {
        if (shape.word != word) continue;
        RequestHead head{shape.kind};
        const auto number = detail::readNumber<unsigned>(words.next());
        if (!number) return std::nullopt;
        head.number = *number;
        if (shape.rate) {
            const auto rate = detail::readNumber<int>(words.next());
            if (!rate) return std::nullopt;
            head.rate = *rate;
        }
        if (shape.body) {
            const auto length = detail::readNumber<std::size_t>(words.next());
            if (!length || !bodyFits(*length)) return std::nullopt;
            head.length = *length;
        }
        if (!words.done()) return std::nullopt;
        return head;
    }
    return std::nullopt;
}

// A reply's line, '\n' included: "done 7\n", "mute\n".
inline std::string replyLine(Reply kind, unsigned number = 0) {
    const ReplyShape& shape = detail::shapeOf(kind);
    std::string line(shape.word);
    if (shape.number) detail::appendNumber(line, number);
    line += '\n';
    return line;
}

// A reply's line (without its '\n'); nothing when it is none the sound
// process writes.
inline std::optional<ReplyLine> readReply(std::string_view line) {
    detail::Words words(line);
    const std::string_view word = words.next();
    for (const ReplyShape& shape : replyShapes) {
        if (shape.word != word) continue;
        ReplyLine reply{shape.kind};
        if (shape.number) {
            const auto number = detail::readNumber<unsigned>(words.next());
            if (!number) return std::nullopt;
            reply.number = *number;
        }
        if (!words.done()) return std::nullopt;
        return reply;
    }
    return std::nullopt;
}

}  // namespace melvora::soundwire
