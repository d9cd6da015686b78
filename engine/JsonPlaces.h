#pragma once
// JSON read from a text together with the place where each of its values
// starts, so that a mistake found after parsing (an unknown key, a number its
// field cannot hold) names its line and column as a syntax error does.
// nlohmann::json keeps no positions; its parser callback, fed through an
// iterator that counts what the parser has read, learns where each value
// ends, and where it starts follows from the text.
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class PlacedJson {
 public:
  PlacedJson() = default;
  // The places are the addresses of the values: neither copied nor moved.
  PlacedJson(const PlacedJson&) = delete;
  PlacedJson& operator=(const PlacedJson&) = delete;

  const nlohmann::json& Root() const { return root_; }
  // "line:column" of a value of Root(): where its key starts for a member of
  // an object, where the value itself starts otherwise; empty for a value
  // that is not part of this document.
  std::string PlaceOf(const nlohmann::json& value) const;

  // A member name written twice in one object: the later value replaced the
  // earlier one, which a file meant to be read by people should not allow.
  struct Repeat {
    std::string key;
    std::string place;  // "line:column" of the second time
  };
  const std::vector<Repeat>& Repeats() const { return repeats_; }

 private:
  friend std::unique_ptr<PlacedJson> ParseWithPlaces(const std::string& text);
  nlohmann::json root_;
  std::unordered_map<const nlohmann::json*, std::string> places_;
  std::vector<Repeat> repeats_;
};

// Parses `text` (comments allowed); throws what nlohmann::json::parse throws.
std::unique_ptr<PlacedJson> ParseWithPlaces(const std::string& text);

// "line:column" of the byte at `offset`; columns count characters, not bytes.
std::string PlaceInText(const std::string& text, size_t offset);

}  // namespace eng
