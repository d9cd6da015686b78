#include "engine/JsonPlaces.h"

#include <iterator>
#include <set>
#include <vector>

namespace eng {
namespace {

using Json = nlohmann::json;

// Hands the parser one character at a time and notes how far it has read.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, const char** read) : at_(at), read_(read) {}
  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    *read_ = ++at_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  const char** read_;
};

// Line and column of a place in the text, moved forwards only: the parser
// reports its values in the order of the text, so one pass counts them all.
class Cursor {
 public:
  explicit Cursor(const std::string& text) : text_(text) {}

  std::string MoveTo(size_t offset) {
    for (; at_ < offset && at_ < text_.size(); ++at_) {
      const unsigned char c = static_cast<unsigned char>(text_[at_]);
      if (c == '\n') {
        ++line_;
        column_ = 1;
      } else if ((c & 0xC0) != 0x80) {
        ++column_;
      }
    }
    return std::to_string(line_) + ":" + std::to_string(column_);
  }

 private:
  const std::string& text_;
  size_t at_ = 0;
  int line_ = 1;
  int column_ = 1;
};

bool InNumber(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Where a value that ends before `end` starts. The text has parsed, so a
// string's opening quote is the first quote before it that no backslash
// escapes, and a number is a run of number characters; the parser reads one
// character past a number to see that it has ended.
size_t StartOf(const Json& value, const std::string& text, size_t end) {
  if (value.is_string()) {
    size_t i = end - 1;
    while (i-- > 0) {
      size_t slashes = 0;
      while (slashes < i && text[i - 1 - slashes] == '\\') ++slashes;
      if (text[i] == '"' && slashes % 2 == 0) return i;
    }
    return 0;
  }
  if (value.is_number()) {
    if (end > 0 && !InNumber(text[end - 1])) --end;
    while (end > 0 && InNumber(text[end - 1])) --end;
    return end;
  }
  return end - value.dump().size();  // true, false, null
}

// Follows the parser through the document: the open objects and lists, the
// member whose value comes next, and each value's path and start.
class PlaceRecorder {
 public:
  explicit PlaceRecorder(const std::string& text) : text_(text) {}

  void Event(Json::parse_event_t event, const Json& parsed, size_t read) {
    using E = Json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        Open(Value(read - 1), event == E::array_start);
        break;
      case E::key: {
        Frame& in = frames_.back();
        in.key = parsed.get<std::string>();
        in.keyStart = StartOf(parsed, text_, read);
        if (!in.keys.insert(in.key).second) repeats_.emplace_back(in.key, in.keyStart);
        break;
      }
      case E::value:
        Value(StartOf(parsed, text_, read));
        break;
      case E::object_end:
      case E::array_end:
        frames_.pop_back();
        break;
    }
  }

  void Resolve(const Json& root, std::unordered_map<const Json*, std::string>& places,
               std::vector<PlacedJson::Repeat>& repeats) {
    Cursor cursor(text_);
    for (const auto& [path, start] : starts_) places[&root.at(path)] = cursor.MoveTo(start);
    Cursor again(text_);
    for (const auto& [key, start] : repeats_) repeats.push_back({key, again.MoveTo(start)});
  }

 private:
  struct Frame {
    Json::json_pointer path;
    bool list = false;
    size_t next = 0;
    std::string key;
    size_t keyStart = 0;
    std::set<std::string> keys;  // the member names met so far
  };

  // Notes a value that starts at `start` in the innermost open object or list.
  Json::json_pointer Value(size_t start) {
    Json::json_pointer path;
    if (!frames_.empty()) {
      Frame& in = frames_.back();
      path = in.list ? in.path / in.next++ : in.path / in.key;
      if (!in.list) start = in.keyStart;
    }
    starts_.emplace_back(path, start);
    return path;
  }

  void Open(Json::json_pointer path, bool list) {
    frames_.push_back({std::move(path), list, 0, "", 0, {}});
  }

  const std::string& text_;
  std::vector<Frame> frames_;
  std::vector<std::pair<Json::json_pointer, size_t>> starts_;
  std::vector<std::pair<std::string, size_t>> repeats_;
};

}  // namespace

std::string PlacedJson::PlaceOf(const Json& value) const {
  auto it = places_.find(&value);
  return it == places_.end() ? "" : it->second;
}

std::unique_ptr<PlacedJson> ParseWithPlaces(const std::string& text) {
  auto placed = std::make_unique<PlacedJson>();
  PlaceRecorder recorder(text);
  const char* read = text.data();
  Json::parser_callback_t note = [&](int, Json::parse_event_t event, Json& parsed) {
    recorder.Event(event, parsed, static_cast<size_t>(read - text.data()));
    return true;
  };
  placed->root_ = Json::parse(CountingIterator(text.data(), &read),
                              CountingIterator(text.data() + text.size(), &read), note, true, true);
  recorder.Resolve(placed->root_, placed->places_, placed->repeats_);
  return placed;
}

std::string PlaceInText(const std::string& text, size_t offset) {
  return Cursor(text).MoveTo(offset);
}

}  // namespace eng
