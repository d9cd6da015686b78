#include "frontends/web/LocalStorage.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

// Local storage can be missing or refuse access (private modes, sandboxed
// frames); every call guards against that and reports -1 or 0. The bodies are
// JavaScript, kept out of clang-format's hands (it would split "===").
// clang-format off
EM_JS(int, rookery_storage_length, (const char* key), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    return text == null ? -1 : lengthBytesUTF8(text);
  } catch (e) {
    return -1;
  }
});

EM_JS(void, rookery_storage_copy, (const char* key, char* buffer, int size), {
  try {
    stringToUTF8(window.localStorage.getItem(UTF8ToString(key)) || "", buffer, size);
  } catch (e) {
    stringToUTF8("", buffer, size);
  }
});

EM_JS(int, rookery_storage_put, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

// clang-format on

std::string Read(const std::string& key) {
  const int length = rookery_storage_length(key.c_str());
  if (length <= 0) return "";
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  rookery_storage_copy(key.c_str(), buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data());
}

class LocalStorageBackend : public eng::PreferencesBackend {
 public:
  explicit LocalStorageBackend(std::string key) : key_(std::move(key)) {}

  std::string Load() override { return Read(key_); }

  bool Save(const std::string& document) override {
    // setItem replaces the item whole, so a write is never seen half done.
    const bool saved = rookery_storage_put(key_.c_str(), document.c_str()) != 0;
    if (!saved && !save_failing_) {
      eng::Log::Error(Describe() + ": cannot save preferences; changes are kept in memory only");
    }
    save_failing_ = !saved;
    return saved;
  }

  void KeepBackup(const std::string& document) override {
    for (int n = 1;; ++n) {
      const std::string backup = key_ + ".bad-" + std::to_string(n);
      if (rookery_storage_length(backup.c_str()) >= 0) {
        // A value left unreadable is met at every start: one copy is enough.
        if (Read(backup) != document) continue;
        eng::Log::Info(Describe() + ": a copy of these preferences is already kept as " + backup);
        return;
      }
      if (rookery_storage_put(backup.c_str(), document.c_str()) != 0) {
        eng::Log::Info(Describe() + ": kept a copy of the damaged preferences as " + backup);
      } else {
        eng::Log::Error(Describe() + ": cannot keep a backup of the damaged preferences");
      }
      return;
    }
  }

  std::string Describe() const override { return "local storage item " + key_; }

 private:
  std::string key_;
  bool save_failing_ = false;
};

}  // namespace

namespace rookery::web {

std::unique_ptr<eng::PreferencesBackend> MakeLocalStorageBackend(const std::string& key) {
  return std::make_unique<LocalStorageBackend>(key);
}

}  // namespace rookery::web
