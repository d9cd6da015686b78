// Scene files, the scene registry, persistent objects, interface buttons and
// the platform's address check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/FolderContent.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/TestBehaviours.h"
#include "engine/World.h"
#include "support/TempDir.h"

namespace {

using enginetest::Probe;
ROOKERY_BEHAVIOUR(Probe);

// The references point ahead on purpose: "@Holder/Kid" names a child listed after the behaviour
// that uses it, and "@Other" a root object further down. They can only resolve once the whole
// document's objects exist.
const char* kScene = R"({
  // comments are allowed
  "templates": [ { "name": "Spark", "mesh": { "mesh": "spark", "material": "gold" } } ],
  "objects": [
    { "name": "Holder", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
      "collider": { "center": [0, 1, 0], "size": [4, 2, 4], "trigger": true },
      "behaviours": [ { "type": "Probe", "label": "h", "count": 4, "speed": 1.5, "flag": true,
                        "target": "@Holder/Kid", "list": ["#Spark", "@Other"], "offset": [1, 2, 3] } ],
      "children": [ { "name": "Kid", "active": false, "tag": "Enemy" } ] },
    { "name": "Other", "persistent": true, "audio": { "clip": "hit" } }
  ]
})";

// The name given here is only a label for messages, no file is read. The caller owns the result. A
// temporary passed on as *Parse(...) lives until the end of that full statement, long enough for
// LoadDocument.
std::unique_ptr<eng::PlacedJson> Parse(const std::string& text) {
  return eng::ParseSceneText(text, "test.json");
}

TEST(SceneFile, ObjectsComponentsAndFieldsLoadAsWritten) {
  // The journal is static and outlives each world, so entries of an earlier test would still be in
  // it, and the check of its first entry below would read those.
  Probe::Journal().clear();
  eng::World w;
  w.BeginLoading();
  eng::SceneLoader loader(w);
  loader.LoadDocument(*Parse(kScene), "test.json");
  w.FinishLoading();
  auto holder = w.Find("Holder");
  ASSERT_TRUE(holder);
  // The file gives scale as the single number 2, which must spread to all three axes.
  EXPECT_EQ(holder.LocalScale(), eng::Vec3(2));
  EXPECT_TRUE(holder.Colliders()[0].isTrigger);
  auto* p = holder.Get<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->label, "h");
  EXPECT_EQ(p->count, 4);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_TRUE(p->flag);
  // Kid is inactive and so out of reach of Find; it is taken as Holder's first child instead.
  EXPECT_EQ(p->target, holder.Child(0));
  EXPECT_EQ(p->target.Tag(), "Enemy");
  EXPECT_EQ(p->list[0], loader.Template("Spark"));
  EXPECT_EQ(p->list[1], w.Find("Other"));
  EXPECT_EQ(p->offset, eng::Vec3(1, 2, 3));
  EXPECT_FALSE(w.Find("Kid"));    // inactive
  EXPECT_FALSE(w.Find("Spark"));  // templates are never found
  // The entry carries the label from the file, so the fields must be filled before the behaviour
  // wakes. Waking it first would leave the label out of the entry.
  EXPECT_EQ(Probe::Journal().front(), "awake h");
}

// Objects nested `depth` deep, each the only child of the one before.
std::string NestedObjects(int depth) {
  // A depth of 2 gives {"objects": [{"name": "n", "children": [{"name": "n", "children": []}]}]}:
  // each opening piece is closed by one "]}", the last "]}" closes the document, and the innermost
  // object has an empty list of children.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// What loading `text` as "test.json" into a fresh world refuses it with.
std::string LoadError(const std::string& text) {
  eng::World w;
  eng::SceneLoader loader(w);
  // Parsing happens inside the try as well, so syntax mistakes and mistakes found while loading
  // come back the same way. An exception of another type is not caught and fails the test.
  try {
    loader.LoadDocument(*Parse(text), "test.json");
  } catch (const eng::SceneError& e) {
    return e.what();
  }
  // This matches none of the expected texts, so a document that loads without complaint fails its
  // case.
  return "(no error)";
}

TEST(SceneFile, MistakesNameTheFileThePlaceAndTheField) {
  const std::string deepField = R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe",)"
                                "\n \"list\": " +
                                std::string(100'000, '[') + std::string(100'000, ']') + "}]}]}";
  struct Case {
    std::string text;
    std::string expected;
  };
  // The expected texts are fragments, found anywhere in the message. 4294967296 is 2 to the 32nd,
  // which a plain conversion to 32 bits would turn into 0 unnoticed. The 15,000 nested objects
  // take 29 bytes each, about 435,000 in all, again under the size limit. The last text has 2 <<
  // 20 = 2097152 letters plus 24 bytes around them, which makes the 2097176 in its message.
  const Case cases[] = {
      {"{\n  \"objects\": [ { \"name\": \"A\" ]\n}", "test.json:2:"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})",
       "object 'A/B': unknown key 'colour'"},
      {R"({"objects": [{"name": "A", "behaviours": [{"type": "Nope"}]}]})",
       "unknown behaviour type 'Nope'"},
      {R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "cont": 1}]}]})",
       "object 'A', behaviour Probe: Probe has no field 'cont'"},
      {R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "count": "x"}]}]})",
       "Probe.count: expected an integer"},
      {R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "target": "@Nowhere"}]}]})",
       "no object at path 'Nowhere'"},
      {R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "list": ["#Ghost"]}]}]})",
       "unknown template 'Ghost'"},
      // Numbers the field's type cannot hold: no conversion, a mistake.
      {R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "speed": 1e300}]}]})",
       "Probe.speed: expected a number between -3.4e38 and 3.4e38, found 1e+300"},
      {R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "count": 4294967296}]}]})",
       "Probe.count: expected an integer from -2147483648 to 2147483647, found 4294967296"},
      {R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "count": -3000000000}]}]})",
       "Probe.count: expected an integer from"},
      {R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
       "field 'position': expected a number between"},
      {R"({"objects": [{"name": "A", "sprite": {"size": [1, 1e300]}}]})",
       "field 'size': expected a number between"},
      {R"({"objects": [{"name": "A", "text": {"order": 1e12}}]})",
       "field 'order': expected an integer from"},
      {R"({"objects": [{"tag": "Wall"}]})", "every object needs a \"name\""},
      {R"({"scenes": []})", "unknown top-level key 'scenes'"},
      {NestedObjects(15'000), "test.json:1:"},
      {deepField, "test.json:2:"},
      {"{\"objects\": [], \"x\": \"" + std::string(2 << 20, 'x') + "\"}",
       "test.json: 2097176 bytes, more than the 1048576"},
  };
  for (const Case& c : cases) {
    const std::string said = LoadError(c.text);
    EXPECT_NE(said.find(c.expected), std::string::npos) << said << "\n  expected: " << c.expected;
  }
}

// A mistake found after parsing names the line and column where its key (or,
// in a list, its value) starts; columns count characters, not bytes.
TEST(SceneFile, MistakesInFieldsNameTheirLineAndColumn) {
  struct Case {
    std::string text;
    std::string place;
    std::string what;
  };
  // In the case with "Äb" the bad key starts at character 43; counted in bytes it would be 45, as
  // Ä and ü take two bytes each in UTF-8. For "#Ghost" the expected column 61 is that of the key
  // "list", not of the text inside the list.
  const Case cases[] = {
      {"{\n  \"objects\": [\n    {\"name\": \"A\",\n     \"children\": [{\"name\": \"B\", "
       "\"colour\": 1}]}\n  ]\n}",
       "4:33", "object 'A/B': unknown key 'colour'"},
      {"{\"objects\": [{\"name\": \"A\",\n  \"behaviours\": [{\"type\": \"Nope\"}]}]}", "2:19",
       "unknown behaviour type 'Nope'"},
      {"{\"objects\": [{\"name\": \"A\", \"behaviours\": [\n  {\"type\": \"Probe\",\n   \"cont\": "
       "1}]}]}",
       "3:4", "object 'A', behaviour Probe: Probe has no field 'cont'"},
      {"{\"objects\": [{\"name\": \"A\", \"behaviours\": [{\"type\": \"Probe\",\n     "
       "\"count\": \"x\"}]}]}",
       "2:6", "Probe.count: expected an integer"},
      {"{\"objects\": [{\"name\": \"A\", \"behaviours\": [{\"type\": \"Probe\",\n  \"speed\": "
       "1e300}]}]}",
       "2:3", "Probe.speed: expected a number between"},
      {R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe", "list": ["#Ghost"]}]}]})",
       "1:61", "unknown template 'Ghost'"},
      {R"({"objects": [{"name": "Äb", /* ünknown */ "na\"me": 1}]})", "1:43",
       "unknown key 'na\"me'"},
      {"{\"objects\": [\n  {\"tag\": \"Wall\"}]}", "2:3", "every object needs a \"name\""},
      {"{\"objects\": [\n  {\"name\": \"A\"}, -12.5e3]}", "2:18",
       "an object must be a JSON object"},
      {"// a comment\n{\"objects\": [],\n \"scenes\": []}", "3:2",
       "unknown top-level key 'scenes'"},
      {R"({"objects": [{"name": "A", "sprite": {"size": [1, 1e300]}}]})", "1:51",
       "field 'size': expected a number between"},
      {"{\"objects\": [{\"name\": \"A\",\n  \"button\": {\"onClick\": {\"target\": "
       "\"@Nowhere\"}}}]}",
       "2:26", "no object at path 'Nowhere'"},
  };
  for (const Case& c : cases) {
    const std::string said = LoadError(c.text);
    // rfind from position 0 only accepts a match at the very start. The ": " after the place keeps
    // an expected "2:3" from matching a message for "2:33".
    EXPECT_EQ(said.rfind("test.json:" + c.place + ": ", 0), 0u) << said;
    EXPECT_NE(said.find(c.what), std::string::npos) << said << "\n  expected: " << c.what;
  }
}

TEST(SceneFile, BracketsInTextsAndCommentsDoNotCountAsNesting) {
  // If these counted, they would add 500 levels to the 20 real ones, in a line comment, in a block
  // comment and in a text.
  const std::string brackets(500, '[');
  eng::World w;
  eng::SceneLoader loader(w);
  loader.LoadDocument(
      *Parse("// " + brackets + "\n" + NestedObjects(20) + " /* " + brackets + " */"), "test.json");
  EXPECT_TRUE(w.Find("n"));
  // The text holds an escaped quote after the brackets, so a scan that took it for the end of the
  // text would lose its place. This is only parsed, not loaded, because loading refuses unknown
  // top-level keys.
  EXPECT_NO_THROW(Parse(R"({"a": ")" + brackets + R"(\""})"));
}

// Loaded files are kept parsed between loads; an edit that keeps the file's
// size and time (two saves within one step of the file system's clock) must
// still be read.
TEST(SceneFile, AFileEditedBetweenLoadsIsReadAgainEvenWithItsSizeAndTimeKept) {
  rookery_test::TempDir dir;
  const std::filesystem::path file = dir.path() / "edited.json";
  // The stream is a temporary, closed at the end of its statement, so the file is complete before
  // its time is read or set.
  auto write = [&](const char* name) {
    std::ofstream(file) << R"({"objects": [{"name": ")" << name << R"("}]})";
  };
  // Both loads share this one content object while each gets a new world, so whatever is
  // remembered from the first load can reach the second.
  const auto content = eng::FolderContent::Open(dir.path().string());
  auto loaded = [&](const char* name) {
    eng::World w;
    w.SetContent(content);
    eng::SceneLoader(w).LoadFile("edited.json");
    return static_cast<bool>(w.Find(name));
  };
  write("Aa");
  EXPECT_TRUE(loaded("Aa"));
  const auto time = std::filesystem::last_write_time(file);
  // "Bb" is as long as "Aa", so the size stays the same; putting the old time back afterwards
  // hides the edit from a check of size and time.
  write("Bb");
  std::filesystem::last_write_time(file, time);
  EXPECT_TRUE(loaded("Bb"));
}

TEST(SceneRegistry, LoadsAtTheEndOfTheFrameKeepsPersistentObjectsAndRefusesUnknownNames) {
  eng::World w;
  int builds = 0;
  w.Scenes().Add("One", [&](eng::World& world) {
    ++builds;
    world.CreateObject("Local");
    // The builder runs again on a reload while the first Keeper lives on. Without this check each
    // reload would add another one.
    if (!world.Find("Keeper")) world.MarkPersistent(world.CreateObject("Keeper"));
  });
  ASSERT_TRUE(w.LoadScene("One"));
  auto keeper = w.Find("Keeper");
  auto local = w.Find("Local");

  w.ReloadScene();  // outside a frame: at once
  EXPECT_EQ(builds, 2);
  // The reload made a new object called "Local", but the old handle must not pass over to it: a
  // handle stands for one object, not for a name.
  EXPECT_FALSE(local);
  EXPECT_EQ(w.Find("Keeper"), keeper);

  eng::LogCapture log;
  EXPECT_FALSE(w.LoadScene("../etc/passwd"));
  EXPECT_TRUE(log.Contains("unknown scene '../etc/passwd'"));
  EXPECT_EQ(w.CurrentScene(), "One");
}

class Reloader : public eng::BehaviourOf<Reloader> {
 public:
  static constexpr const char* kTypeName = "Reloader";
  static void Describe(eng::TypeInfo<Reloader>&) {}
  // This runs inside Step. Were the scene changed at once, this behaviour would be destroyed in
  // the middle of its own Update, and the assignment after LoadScene would write to a dead object.
  void Update() override {
    world().LoadScene("Two");
    after = world().CurrentScene();
  }
  std::string after;
};
ROOKERY_BEHAVIOUR(Reloader);

TEST(SceneRegistry, ALoadRequestedInAFrameWaitsForItsEnd) {
  eng::World w;
  Reloader* r = nullptr;
  w.Scenes().Add("One", [&](eng::World& world) { r = world.CreateObject("R").Add<Reloader>(); });
  w.Scenes().Add("Two", [](eng::World& world) { world.CreateObject("T"); });
  w.LoadScene("One");
  // The raw pointer dangles once the scene is gone and must not be used after the Step; the
  // reference can still be asked whether its behaviour lives.
  eng::BehaviourRef<Reloader> ref(r);
  w.Step(0.1f);
  EXPECT_EQ(w.CurrentScene(), "Two");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(w.Find("T"));
}

// Lends something to another object of its scene and takes it back when that
// one goes, as a barrel inside a portal gives the hero his steering back.
class Lender : public eng::BehaviourOf<Lender> {
 public:
  static constexpr const char* kTypeName = "Lender";
  static void Describe(eng::TypeInfo<Lender>&) {}
  bool lent = true;
};
ROOKERY_BEHAVIOUR(Lender);

// Looks for the lender along three separate routes while it is being destroyed and notes which of
// them still lead to it.
class Borrower : public eng::BehaviourOf<Borrower> {
 public:
  static constexpr const char* kTypeName = "Borrower";
  static void Describe(eng::TypeInfo<Borrower>& t) { t.Field("lender", &Borrower::lender); }
  // Kept in a static because the behaviour that writes it is gone by the time the test reads it.
  // It also carries over from case to case, so each case has to clear it first.
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
  }
  void OnDestroy() override {
    const bool byName = static_cast<bool>(Find("Lender"));
    Lender* byType = world().FindObjectOfType<Lender>();
    Lender* held = lender.IsValid() ? lender.Get<Lender>() : nullptr;
    // One entry for each OnDestroy: "name type handle" if all three routes work, "- type -" if
    // only the search by type does.
    Seen().push_back(std::string(byName ? "name" : "-") + (byType ? " type" : " -") +
                     (held ? " handle" : " -"));
    // Writing through what was found: a freed lender is what the sanitizer sees.
    if (byType) byType->lent = false;
    if (held) held->lent = false;
  }
  eng::GameObject lender;
};
ROOKERY_BEHAVIOUR(Borrower);

// However the two go together (a scene unloaded, in either order, one the
// other's child, or both removed in one frame), the borrower's OnDestroy
// meets the lender whole: by name, by type and through its handle.
struct Parting {
  const char* name;
  // A parent has to exist before its child, so lenderIsChild goes with borrowerFirst set and
  // borrowerIsChild with it unset. Otherwise the parent passed on would still be an empty handle.
  bool borrowerFirst;    // made (and so filed) before the lender
  bool lenderIsChild;    // the lender hangs under the borrower
  bool borrowerIsChild;  // the borrower hangs under the lender
  bool removedInAFrame;  // both Destroy()ed in one frame, the lender first
};

// GoogleTest finds this by its name and prints the case with it; without it a failure would show
// the bytes of the struct.
void PrintTo(const Parting& c, std::ostream* os) { *os << c.name; }

class SceneParting : public testing::TestWithParam<Parting> {};

TEST_P(SceneParting, EveryOnDestroyMeetsTheSceneWhole) {
  const Parting& c = GetParam();
  Borrower::Seen().clear();
  eng::World w;
  eng::GameObject lender, borrower;
  w.Scenes().Add("Level", [&](eng::World& world) {
    if (c.borrowerFirst) borrower = world.CreateObject("Borrower");
    lender = world.CreateObject("Lender", c.lenderIsChild ? borrower : eng::GameObject{});
    if (!c.borrowerFirst) {
      borrower = world.CreateObject("Borrower", c.borrowerIsChild ? lender : eng::GameObject{});
    }
    lender.Add<Lender>();
    borrower.Add<Borrower>()->lender = lender;
  });
  w.Scenes().Add("Next", [](eng::World& world) { world.CreateObject("Next"); });
  ASSERT_TRUE(w.LoadScene("Level"));
  w.Step(0.1f);
  if (c.removedInAFrame) {
    // The lender goes first, so if Destroy freed it at once, the borrower would have nothing left
    // to find.
    w.Destroy(lender);
    w.Destroy(borrower);
    w.Step(0.1f);
  } else {
    ASSERT_TRUE(w.LoadScene("Next"));
  }
  // The list must hold exactly one entry, so a second OnDestroy for the same borrower fails here
  // too.
  EXPECT_EQ(Borrower::Seen(), std::vector<std::string>{"name type handle"});
  EXPECT_FALSE(lender);
  EXPECT_FALSE(borrower);
  EXPECT_EQ(w.FindObjectOfType<Lender>(), nullptr);
}

// The last argument makes each case's name the end of its test name, so the names must be unique
// and contain no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Removals, SceneParting,
    testing::Values(Parting{"UnloadLenderFiledFirst", false, false, false, false},
                    Parting{"UnloadBorrowerFiledFirst", true, false, false, false},
                    Parting{"UnloadLenderAChild", true, true, false, false},
                    Parting{"UnloadBorrowerAChild", false, false, true, false},
                    Parting{"RemovedInOneFrame", false, false, false, true},
                    Parting{"RemovedInOneFrameLenderAChild", true, true, false, true}),
    [](const testing::TestParamInfo<Parting>& info) { return std::string(info.param.name); });

TEST(Interface, AClickNeedsPressAndReleaseOnTheSameButtonAndAnInteractableOne) {
  Probe::Journal().clear();
  eng::World w;
  auto cam = w.CreateObject("Camera");
  cam.Raw().camera = eng::Camera{};
  cam.SetPosition({0, 0, -10});
  auto handler = w.CreateObject("Handler");
  handler.Add<Probe>();
  auto button = w.CreateObject("Button");
  button.Colliders().push_back({{0, 0, 0}, {2, 2, 0.1f}, false, true});
  // The refusal's argument is the handler, so the journal tells the two apart.
  button.Raw().button = eng::UIButton{true,
                                      {handler.Id(), "Probe", "Click", button.Id()},
                                      {handler.Id(), "Probe", "Click", handler.Id()}};
  auto& in = w.GetInput();
  auto centre = *w.WorldToScreen({0, 0, 0});
  // Press and release fall in two separate frames, each with its own Step, so the interface sees
  // the pointer held before it sees it let go.
  auto click = [&](eng::Vec2 down, eng::Vec2 up) {
    in.pointer = down;
    in.pointerDown = in.pointerHeld = true;
    w.Step(0.02f);
    in.pointer = up;
    in.pointerHeld = false;
    in.pointerUp = true;
    w.Step(0.02f);
  };
  auto count = [](const char* entry) {
    return std::count(Probe::Journal().begin(), Probe::Journal().end(), entry);
  };
  click(centre, centre);
  EXPECT_EQ(count("click Button"), 1);
  Probe::Journal().clear();
  click(centre, {0, 0});  // released elsewhere
  button.Button().interactable = false;
  click(centre, centre);
  // Covers both clicks since the journal was cleared: the one released in the corner and the one
  // on the disabled button.
  EXPECT_EQ(count("click Button"), 0);
  // Exactly one, so the click released elsewhere must not count as a refusal either.
  EXPECT_EQ(count("click Handler"), 1) << "a click the button cannot take is refused";
}

TEST(Platform, OnlyHttpAndHttpsAddressesAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.org/game", true}, {"http://a.b", true},    {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},     {"https://", false},     {"https://x.org/a b", false},
      {"https://x.org/$(id)", true},      {"HTTPS://x.org", false}};
  for (const Case& c : cases) EXPECT_EQ(eng::IsWebAddress(c.url), c.ok) << c.url;
  // Captured only from here on, so the one error counted below is the one from OpenUrl.
  eng::LogCapture log;
  eng::Platform p;
  p.OpenUrl("ftp://x.org");
  EXPECT_TRUE(p.OpenedUrls().empty());
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
