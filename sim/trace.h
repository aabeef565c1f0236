// SPDX-License-Identifier: MIT
// What crossed the line, one event per text line, packet or notable happening, for tests and
// for the --log file (one JSON object per line). Passwords are never recorded: a password line
// is traced by its length only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "link/packet.h"
#include "platform/clock.h"

namespace e7700::sim {

enum class Direction { Received, Sent, Event };

struct TraceEvent {
    Nanos time{0};
    int session = 0;
    Direction direction = Direction::Event;
    std::string kind;     // "line", "password", "packet", "modem", "bytes", "event"
    std::string text;     // the line, or what happened
    packet::Bytes bytes;  // a packet's (or dropped) bytes
    std::string decoded;  // a JSON object describing the packet, or empty
};

class TraceSink {
  public:
    virtual ~TraceSink() = default;
    virtual void record(const TraceEvent& event) = 0;
};

class NullTrace final : public TraceSink {
  public:
    void record(const TraceEvent&) override {}
};

// Keeps the events in memory (tests).
class MemoryTrace final : public TraceSink {
  public:
    void record(const TraceEvent& event) override { events.push_back(event); }
    std::vector<TraceEvent> events;
};

// Writes each event as a JSON line to a file, flushed at once; times count from `start`. The
// file never grows past `max_bytes`: the line that would pass it is replaced by one saying that
// the trace stopped, and nothing is written after that.
class JsonLinesTrace final : public TraceSink {
  public:
    static constexpr std::uint64_t kUnlimited = ~std::uint64_t{0};
    JsonLinesTrace(std::FILE* file, Nanos start, std::uint64_t max_bytes = kUnlimited)
        : file_(file), start_(start), max_bytes_(max_bytes) {}
    void record(const TraceEvent& event) override;
    bool stopped() const { return stopped_; }

  private:
    void write(const std::string& line);

    std::FILE* file_;
    Nanos start_;
    std::uint64_t max_bytes_;
    std::uint64_t written_ = 0;
    bool stopped_ = false;
};

// The last line of a trace that reached its size limit.
TraceEvent trace_stopped_event(Nanos time);

// {"t":seconds,"session":n,"dir":"rx"|"tx"|"event","kind":...,"text":...,"hex":...,
//  "decoded":{...}}; the time is taken from `start`.
std::string to_json_line(const TraceEvent& event, Nanos start = Nanos(0));
// A JSON string literal of the bytes (as Latin-1), escaped.
std::string json_string(std::string_view text);
// JSON objects describing a decoded request and a reply packet.
std::string describe_request(const packet::Request& request);
std::string describe_reply(std::span<const std::uint8_t> reply);

}  // namespace e7700::sim
