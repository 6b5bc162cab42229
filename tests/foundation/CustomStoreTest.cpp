/*
 * Saves stores under a name and loads them back, through the registry, streams and files, and
 * checks what arrives. Most round trips use two objects: one is changed and saved, and a second
 * with default values loads the section of the same name, so equal values must have come through
 * storage. Published properties travel first, then a store's own SaveData and LoadData, then the
 * OnSave and OnLoad events. The notifying stores build on this: a load acts as a batch of updates,
 * so listeners hear of it once, at its end. The last tests cover comma splitting and the byte form
 * of variants. A stream must be rewound between save and load.
 */
#include "foundation/CustomStore.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "foundation/NotifyStore.h"
#include "platform/os/Registry.h"
#include "platform/rtl/FileStream.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

// The unnamed namespace closes right after this enum because TEnumLast can only be specialised in
// a namespace that encloses the template, not inside this inner one.
enum class TShade { Light, Dark, Contrast };
}  // namespace

template <>
struct TEnumLast<TShade> {
  // The highest valid ordinal: Light is 0, Dark 1, Contrast 2. It has to grow with the enum,
  // because a stored value above it is refused on load; the range test expects 3 to be ignored and
  // 2 to be taken.
  static constexpr int32_t value = 2;
};

namespace {

// A store with a published property of every kind.
class TSampleStore : public TCustomStore {
public:
  // The name selects the section: a save below Software\Test\Forms ends up in the key
  // Software\Test\Forms\Sample. Two stores saved together therefore need different names.
  TSampleStore() { SetName("Sample"); }

  int32_t count = 3;
  TShade shade = TShade::Light;
  bool visible = false;
  uint32_t flags = 0x5;  // a set as its bit mask
  char mark = 'a';
  char16_t wideMark = u'あ';
  double ratio = 0.5;
  TDateTime stamp{46000.25};
  TCurrency price{12345};
  std::string path = "/home/user/a.pl";
  std::u16string title = u"題名";
  TVariant extra = TVariant::Integer(7);
  // Beyond 32 bits on purpose: the low 32 bits of 2^40 are all zero, so a back end that narrowed
  // the value would return 0.
  int64_t big = int64_t{1} << 40;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) {
    caption_ = caption;
    ++captionSets;
  }
  int captionSets = 0;

protected:
  const TStoreProperties& PublishedProperties() const override {
    // Built once and shared by all instances. That works because the entries hold member pointers
    // and no object's values. Caption is the one entry that goes through a getter and setter; the
    // others name fields directly.
    static const TStoreProperties properties{
        Published("Count", &TSampleStore::count),       Published("Shade", &TSampleStore::shade),
        Published("Visible", &TSampleStore::visible),   Published("Flags", &TSampleStore::flags),
        Published("Mark", &TSampleStore::mark),         Published("WideMark", &TSampleStore::wideMark),
        Published("Ratio", &TSampleStore::ratio),       Published("Stamp", &TSampleStore::stamp),
        Published("Price", &TSampleStore::price),       Published("Path", &TSampleStore::path),
        Published("Title", &TSampleStore::title),       Published("Extra", &TSampleStore::extra),
        Published("Big", &TSampleStore::big),
        Published("Caption", &TSampleStore::Caption, &TSampleStore::SetCaption)};
    return properties;
  }

private:
  std::string caption_ = "none";
};

// Gives each published property a value unlike its default, so a round trip cannot pass by leaving
// the loaded store untouched. A new property needs a line here and one in ExpectSameValues, or its
// loss would go unnoticed.
void ChangeEverything(TSampleStore& store) {
  store.count = -9;
  store.shade = TShade::Contrast;
  store.visible = true;
  store.flags = 0xA0;
  store.mark = 'z';
  store.wideMark = u'\u2603';
  // One third has no exact binary or short decimal form. The comparison is exact, so a textual
  // form must keep enough digits (17 are sufficient for a double) to give back the same bits.
  store.ratio = 1.0 / 3.0;
  store.stamp = TDateTime{-700.75};
  store.price = TCurrency{-987654321};
  // The stream form holds one entry per line, so the line break inside this value must not end its
  // entry. The backslashes and the non-ASCII characters have to survive as well.
  store.path = "C:\\dir\\日本語\r\n";
  // The last character lies beyond U+FFFF and takes two char16_t units, which must stay together
  // and in order.
  store.title = u"#tag ü 表\U0001F600";
  store.extra = TVariant::OleStr(u"abc");
  store.big = -(int64_t{1} << 50);
  store.SetCaption("caption, with comma");
}

// Uses EXPECT rather than ASSERT, so one run reports all the properties that differ instead of
// stopping at the first.
void ExpectSameValues(const TSampleStore& a, const TSampleStore& b) {
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.shade, b.shade);
  EXPECT_EQ(a.visible, b.visible);
  EXPECT_EQ(a.flags, b.flags);
  EXPECT_EQ(a.mark, b.mark);
  EXPECT_EQ(a.wideMark, b.wideMark);
  EXPECT_EQ(a.ratio, b.ratio);
  EXPECT_EQ(a.stamp, b.stamp);
  EXPECT_EQ(a.price, b.price);
  EXPECT_EQ(a.path, b.path);
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.extra, b.extra);
  EXPECT_EQ(a.big, b.big);
  EXPECT_EQ(a.Caption(), b.Caption());
}

// Each back end as a pair of save and load roads.
struct Backend {
  const char* name;
  // Plain function pointers, which a lambda converts to only when it captures nothing. Anything
  // that save and load share must therefore live outside them, as SharedStream does.
  void (*save)(TSampleStore&);
  void (*load)(TSampleStore&);
};

// Hands the same stream to the save and the load of the stream back end. It outlives each test, so
// its content and position carry over to the next user.
TMemoryStream& SharedStream() {
  static TMemoryStream stream;
  return stream;
}

// The stream's save clears first, so no section of an earlier test is left, and its load rewinds
// first, so reading starts at the beginning and not where the save stopped.
const Backend kBackends[] = {
    {"registry", [](TSampleStore& s) { s.SaveToRegistry("Software\\Test\\Stores"); },
     [](TSampleStore& s) { s.LoadFromRegistry("Software\\Test\\Stores"); }},
    {"stream", [](TSampleStore& s) { SharedStream().Clear(); s.SaveToStream(SharedStream()); },
     [](TSampleStore& s) { SharedStream().SetPosition(0); s.LoadFromStream(SharedStream()); }},
};

TEST(CustomStore, EveryPropertyKindRoundTripsThroughBothBackends) {
  for (const Backend& backend : kBackends) {
    SCOPED_TRACE(backend.name);
    TSampleStore saved;
    ChangeEverything(saved);
    backend.save(saved);
    TSampleStore loaded;
    backend.load(loaded);
    ExpectSameValues(saved, loaded);
  }
}

TEST(CustomStore, AMissingSectionLeavesEveryPropertyUnchanged) {
  for (const Backend& backend : kBackends) {
    SCOPED_TRACE(backend.name);
    TSampleStore other;
    other.SetName("SomethingElse");
    // Stores a section under another name, so the back end is not empty and the load has to tell a
    // missing section from a missing store.
    backend.save(other);
    // The fresh store is never loaded and so keeps the constructor's defaults, which are what the
    // loaded one should still hold.
    TSampleStore loaded, fresh;
    loaded.SetName("NotThere");
    fresh.SetName("NotThere");
    backend.load(loaded);
    // The registry back end reads a missing wide string as empty, which the property takes.
    if (std::string(backend.name) == "registry") fresh.title.clear();
    ExpectSameValues(fresh, loaded);
  }
}

TEST(CustomStore, ValuesTakeTheDocumentedStoredForms) {
  TSampleStore store;
  store.visible = true;
  store.extra = TVariant::OleStr(u"abc");
  store.SaveToRegistry("Software\\Test\\Forms");

  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly("Software\\Test\\Forms\\Sample"));
  TRegValueType type;
  std::string bytes;
  ASSERT_TRUE(registry.ReadRaw("Visible", type, bytes));
  EXPECT_EQ(type, TRegValueType::DWord);
  // The explicit length is needed because a string built from the literal alone would end at the
  // first zero byte. True is stored as the number 1 in four bytes, lowest byte first.
  EXPECT_EQ(bytes, std::string("\x01\x00\x00\x00", 4));
  ASSERT_TRUE(registry.ReadRaw("Extra", type, bytes));
  EXPECT_EQ(type, TRegValueType::Binary);
  // Four bytes of type tag and then two bytes per character: 4 + 3 * 2 = 10, with no length or
  // terminator stored. The literal is split because a hex escape takes all hex digits that follow,
  // so \x00 directly before an a would be read as one longer escape.
  EXPECT_EQ(bytes, std::string("\x08\x00\x00\x00" "a\0b\0c\0", 10));  // a 3-character wide string
  ASSERT_TRUE(registry.ReadRaw("WideMark", type, bytes));
  EXPECT_EQ(bytes.size(), 2u);
  ASSERT_TRUE(registry.ReadRaw("Shade", type, bytes));
  EXPECT_EQ(type, TRegValueType::DWord);
}

TEST(CustomStore, AnEnumerationValueOutsideItsRangeLeavesThePropertyAsItWas) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("Software\\Test\\Range\\Sample", true));
  // With 0 to 2 as the valid range, -1 lies just below it, 3 just above and 9 well outside. The 2
  // is the counter-check that a valid ordinal does get loaded.
  for (const int32_t stored : {-1, 3, 9, 2}) {
    SCOPED_TRACE(stored);
    registry.WriteInteger("Shade", stored);
    TSampleStore loaded;
    // Dark is neither the constructor's Light nor the stored Contrast, so the check can tell a
    // property left alone from one reset to its default or overwritten.
    loaded.shade = TShade::Dark;
    loaded.LoadFromRegistry("Software\\Test\\Range");
    EXPECT_EQ(loaded.shade, stored == 2 ? TShade::Contrast : TShade::Dark);
  }
}

TEST(CustomStore, StreamTextListsPropertiesByNameInSortedOrder) {
  class TSmall : public TCustomStore {
  public:
    int32_t width = 80;
    bool wrap = true;
    std::string font = "IPAGothic";

  protected:
    const TStoreProperties& PublishedProperties() const override {
      // Published in the order Width, Wrap, Font, while the expected text has Font first, so the
      // order must come from sorting.
      static const TStoreProperties properties{Published("Width", &TSmall::width), Published("Wrap", &TSmall::wrap),
                                               Published("Font", &TSmall::font)};
      return properties;
    }
  } store;
  store.SetName("Editor");
  TMemoryStream stream;
  store.SaveToStream(stream);
  // The section name comes in brackets, then one Name=value line per property with true written as
  // 1, and an empty line closes the section. Lines end in CR LF.
  EXPECT_EQ(stream.ToString(), "[Editor]\r\nFont=IPAGothic\r\nWidth=80\r\nWrap=1\r\n\r\n");
}

TEST(CustomStore, FurtherStoresLoadAndSaveInTheirOwnSections) {
  // Both stores have the same type and property names, so only the section names Sample and Second
  // keep 11 and 22 apart.
  TSampleStore first, second;
  second.SetName("Second");
  first.count = 11;
  second.count = 22;
  TCustomStore* further[] = {&second};
  first.SaveAllToRegistry("Software\\Test\\Many", further);

  TSampleStore firstBack, secondBack;
  secondBack.SetName("Second");
  TCustomStore* furtherBack[] = {&secondBack};
  firstBack.LoadAllFromRegistry("Software\\Test\\Many", furtherBack);
  EXPECT_EQ(firstBack.count, 11);
  EXPECT_EQ(secondBack.count, 22);
}

TEST(CustomStore, OwnKeysAndEventsRunAfterThePublishedProperties) {
  class TListStore : public TCustomStore {
  public:
    std::vector<std::string> items;
    std::vector<std::string> order;

  protected:
    void SaveData(TStoreWriter& writer) override {
      order.push_back("SaveData");
      // The number of items goes into the section beside Item0, Item1 and so on, since LoadData
      // needs it to know how many keys to ask for.
      writer.WriteInteger("Count", static_cast<int32_t>(items.size()));
      for (size_t i = 0; i < items.size(); ++i) writer.WriteString("Item" + std::to_string(i), items[i]);
    }
    void LoadData(TStoreReader& reader) override {
      order.push_back("LoadData");
      // Emptied first so that loading into a filled list replaces the items instead of appending
      // to them.
      items.clear();
      const int32_t count = ReadIntegerDef(reader, "Count", 0);
      // Asks for the same key names that SaveData built. A Count of zero or less reads nothing and
      // leaves the list empty.
      for (int32_t i = 0; i < count; ++i) items.push_back(reader.ReadString("Item" + std::to_string(i)));
    }
  } store, back;
  store.SetName("List");
  back.SetName("List");
  store.items = {"one", "two"};
  // Writes into the same section as SaveData, so its key must not collide with Count or the Item
  // keys.
  store.OnSave = [&](TStoreWriter& writer) {
    store.order.push_back("OnSave");
    writer.WriteString("Extra", "x");
  };
  std::string extra;
  back.OnLoad = [&](TStoreReader& reader) {
    back.order.push_back("OnLoad");
    extra = reader.ReadString("Extra");
  };
  TMemoryStream stream;
  store.SaveToStream(stream);
  stream.SetPosition(0);
  back.LoadFromStream(stream);
  EXPECT_EQ(back.items, store.items);
  EXPECT_EQ(extra, "x");
  // The store's own data comes before the event in both directions, so a handler can rely on
  // LoadData having finished.
  EXPECT_EQ(store.order, (std::vector<std::string>{"SaveData", "OnSave"}));
  EXPECT_EQ(back.order, (std::vector<std::string>{"LoadData", "OnLoad"}));
}

TEST(CustomStore, FilesRecordTheirNameAndAFailedSaveKeepsTheOldFile) {
  const auto path = test::TestFolder() / "project.qnp";
  TSampleStore store;
  store.count = 1;
  store.SaveToFile(path);
  EXPECT_EQ(store.FileName(), path);
  // Keeps the exact bytes for comparison, since a loaded value alone would not show a partly
  // rewritten file.
  const std::string before = test::ReadWholeFile(path);

  store.count = 2;
  // The event fires after the store's own data, so this failure strikes midway through a save and
  // not before it has begun.
  store.OnSave = [](TStoreWriter&) { throw std::runtime_error("disk full"); };
  EXPECT_THROW(store.SaveToFile(path), std::runtime_error);
  EXPECT_EQ(test::ReadWholeFile(path), before);

  TSampleStore loaded;
  loaded.LoadFromFile(path);
  // 1 can only come from the first save: the failed one carried 2, and a store that loaded nothing
  // would show the constructor's 3.
  EXPECT_EQ(loaded.count, 1);
  EXPECT_EQ(loaded.FileName(), path);
}

TEST(CustomStore, EveryStoreOfAFileRoadKnowsTheFileAndOtherRoadsHaveNone) {
  const auto path = test::TestFolder() / "road.qnp";
  TSampleStore first, further;
  further.SetName("Further");
  TCustomStore* stores[] = {&further};
  first.SaveToFile(path, stores);
  EXPECT_EQ(further.FileName(), path);

  TSampleStore firstBack, furtherBack;
  furtherBack.SetName("Further");
  TCustomStore* storesBack[] = {&furtherBack};
  firstBack.LoadFromFile(path, storesBack);
  EXPECT_EQ(firstBack.FileName(), path);
  EXPECT_EQ(furtherBack.FileName(), path);

  // A road without a file leaves no stale folder for paths to be made relative to.
  firstBack.LoadAllFromRegistry("Software\\Test\\Road", storesBack);
  // Nothing was stored under the Road key, yet the names are cleared: it is the kind of road that
  // decides, not whether it found values.
  EXPECT_TRUE(firstBack.FileName().empty());
  EXPECT_TRUE(furtherBack.FileName().empty());
  first.SaveToFile(path, stores);
  TMemoryStream stream;
  // Saving to a stream drops the name just as loading from the registry does, and in the further
  // stores too.
  first.SaveToStream(stream, stores);
  EXPECT_TRUE(first.FileName().empty());
  EXPECT_TRUE(further.FileName().empty());
}

TEST(CustomStore, AFileThatCannotBeOpenedRaisesBeforeTheLoadBegins) {
  class TCounting : public TCustomStore {
  public:
    int begins = 0;

  protected:
    void BeginLoad() override { ++begins; }
  } store;
  EXPECT_THROW(store.LoadFromFile(test::TestFolder() / "missing.dsk"), EFOpenError);
  // The file is opened before BeginLoad is called, so a failed open leaves no begun load that
  // would have to be ended.
  EXPECT_EQ(store.begins, 0);
}

// Publishes Width through a setter that calls Changed and Height as a bare field. The load tests
// use this difference: a notification after a load must stem from Width.
class TNotifying : public TCustomNotifyStore {
public:
  TNotifying() { SetName("Notify"); }
  int32_t Width() const { return width_; }
  void SetWidth(int32_t width) {
    // Setting an equal value returns before Changed, which is why loading the same stream a second
    // time notifies nobody.
    if (width == width_) return;
    width_ = width;
    Changed();
  }
  int32_t height = 0;  // a field: loading it never calls Changed
  bool failInLoadData = false;

protected:
  const TStoreProperties& PublishedProperties() const override {
    static const TStoreProperties properties{Published("Width", &TNotifying::Width, &TNotifying::SetWidth),
                                             Published("Height", &TNotifying::height)};
    return properties;
  }
  // Runs after the published properties have been loaded, so when it throws the width has already
  // been set and Changed already called.
  void LoadData(TStoreReader&) override {
    if (failInLoadData) throw std::runtime_error("broken");
  }

private:
  int32_t width_ = 0;
};

struct Listener {
  int calls = 0;
  void StoreChanged(TObject*) { ++calls; }
  // Builds a new event on each call, yet removal finds the earlier one, so events match by object
  // and method. It holds this object's address, so the listener must not move while a store may
  // call it.
  TNotifyEvent Event() { return TNotifyEvent::Of<&Listener::StoreChanged>(this); }
};

TEST(NotifyStore, ABatchNotifiesEachListenerOnce) {
  TNotifying store;
  Listener a, b;
  store.AddNotifyEvent(a.Event());
  store.AddNotifyEvent(b.Event());
  store.BeginUpdate();
  store.SetWidth(1);
  store.BeginUpdate();
  store.SetWidth(2);
  store.EndUpdate();
  store.SetWidth(3);
  // The inner EndUpdate has only brought the depth from 2 back to 1, so three changes are pending
  // and nobody has been told.
  EXPECT_EQ(a.calls, 0);
  // Closes the outermost level; the widths 1, 2 and 3 collapse into a single call per listener.
  store.EndUpdate();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  store.SetWidth(4);  // outside a batch: at once
  EXPECT_EQ(a.calls, 2);
  store.BeginUpdate();
  store.EndUpdate();  // nothing changed
  EXPECT_EQ(a.calls, 2);
}

TEST(NotifyStore, ALoadNotifiesOnceAndOnlyWhenASetterCalledChanged) {
  TNotifying saved;
  saved.SetWidth(5);
  saved.height = 6;
  TMemoryStream stream;
  saved.SaveToStream(stream);

  TNotifying store;
  Listener listener;
  store.AddNotifyEvent(listener.Event());
  stream.SetPosition(0);
  store.LoadFromStream(stream);
  // The setter takes the width from 0 to 5 and calls Changed, and the load's batch delivers that
  // as one call. Height arrives without adding another.
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(store.height, 6);

  stream.SetPosition(0);
  store.LoadFromStream(stream);  // same values: the setter calls nothing
  EXPECT_EQ(listener.calls, 1);
}

TEST(NotifyStore, AFailingLoadStillClosesItsBatch) {
  TNotifying saved;
  saved.SetWidth(9);
  TMemoryStream stream;
  saved.SaveToStream(stream);

  TNotifying store;
  Listener listener;
  store.AddNotifyEvent(listener.Event());
  store.failInLoadData = true;
  stream.SetPosition(0);
  EXPECT_THROW(store.LoadFromStream(stream), std::runtime_error);
  // Zero shows that the batch was closed although LoadData threw. Left open, it would hold back
  // all later notifications.
  EXPECT_EQ(store.UpdateCount(), 0);
  // The width went from 0 to 9 before the failure, so listeners still hear once that the store has
  // changed.
  EXPECT_EQ(listener.calls, 1);
}

TEST(NotifyStore, RemovingAListenerAddedTwiceRemovesOneCopy) {
  TNotifying store;
  Listener listener, other;
  store.AddNotifyEvent(listener.Event());
  store.AddNotifyEvent(other.Event());
  store.AddNotifyEvent(listener.Event());
  store.RemoveNotifyEvent(listener.Event());
  store.SetWidth(1);
  // One of the two copies is left: 0 calls would mean that both were removed, 2 that neither was.
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(other.calls, 1);
  store.RemoveNotifyEvent(listener.Event());
  store.RemoveNotifyEvent(listener.Event());  // no copy left: nothing happens
  store.SetWidth(2);
  EXPECT_EQ(listener.calls, 1);
}

TEST(NotifyListStore, ListListenersHearEachKindAtOnce) {
  class TList : public TCustomNotifyListStore {
  public:
    void Add(void* item) { NotifyAdded(item); }
    void Clear() { NotifyCleared(); }
  } list;
  struct Heard {
    std::vector<std::pair<TListNotifyKind, void*>> events;
    void ListChanged(TObject*, TListNotifyKind kind, void* item) { events.emplace_back(kind, item); }
  } heard;
  list.AddListNotifyEvent(TListNotifyEvent::Of<&Heard::ListChanged>(&heard));
  int item = 0;
  // An open batch holds back plain change events but not list events: both are checked before
  // EndUpdate. A listener needs each kind and item, which a merged call could not give.
  list.BeginUpdate();
  list.Add(&item);
  list.Clear();
  // ASSERT, because the lines below index into the vector.
  ASSERT_EQ(heard.events.size(), 2u);
  EXPECT_EQ(heard.events[0], std::make_pair(TListNotifyKind::Added, static_cast<void*>(&item)));
  EXPECT_EQ(heard.events[1].first, TListNotifyKind::Cleared);
  list.EndUpdate();
}

TEST(SplitCommaFields, TheLastFieldTakesTheRest) {
  // A split into n parts needs n - 1 commas, and further commas stay in the last field: a,b,c in
  // two parts gives a and b,c. With too few commas the result is false, but the fields found are
  // still filled in.
  struct Row {
    const char* name;
    const char* text;
    size_t parts;
    bool ok;
    std::vector<std::string> fields;
  } rows[] = {
      {"two commas into two", "a,b,c", 2, true, {"a", "b,c"}},
      {"exactly enough", "1,2,3", 3, true, {"1", "2", "3"}},
      {"too few commas", "1,2", 3, false, {"1", "2", ""}},
      {"empty text", "", 2, false, {"", ""}},
      {"single part takes all", "x,y", 1, true, {"x,y"}},
      {"empty fields", ",,", 3, true, {"", "", ""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Sized in full before the pointers are taken; growing the vector later would move the strings
    // and leave the pointers dangling.
    std::vector<std::string> fields(row.parts);
    std::vector<std::string*> parts;
    for (auto& field : fields) parts.push_back(&field);
    EXPECT_EQ(SplitCommaFields(row.text, parts), row.ok);
    EXPECT_EQ(fields, row.fields);
  }
}

TEST(StoredVariant, EachTypeRoundTripsAndShortPayloadsAreRefused) {
  const TVariant values[] = {
      TVariant(), TVariant::Null(), TVariant::SmallInt(-3), TVariant::Integer(1 << 30), TVariant::Single(0.5f),
      TVariant::Double(2.25), TVariant::Date(TDateTime{45000.5}), TVariant::Currency(TCurrency{-15}),
      TVariant::OleStr(u"日本"), TVariant::Boolean(true), TVariant::Byte(200), TVariant::Word(65000),
      TVariant::LongWord(4000000000u), TVariant::Int64(-(int64_t{1} << 40)), TVariant::String("text")};
  // Each size is the 4-byte type tag plus the payload. Single takes 8 bytes like Double, and the
  // wide string 2 bytes per character. Word, LongWord and Int64 have the length of their decimal
  // text: 65000 gives 4 + 5 = 9, 4000000000 gives 4 + 10 = 14 and -1099511627776 gives 4 + 14 =
  // 18.
  const size_t sizes[] = {4, 4, 6, 8, 12, 12, 12, 12, 8, 5, 5, 9, 14, 18, 8};
  for (size_t i = 0; i < std::size(values); ++i) {
    SCOPED_TRACE(values[i].Type());
    const std::string bytes = EncodeStoredVariant(values[i]);
    EXPECT_EQ(bytes.size(), sizes[i]);
    // Starts with a value that is not in the list, so a decode that returned true without writing
    // would be noticed.
    TVariant back = TVariant::Integer(-1);
    ASSERT_TRUE(DecodeStoredVariant(bytes, back));
    EXPECT_EQ(back, values[i]);
  }
  TVariant untouched = TVariant::Integer(1);
  // The tag is complete, but one byte follows where its type needs four. The next case is shorter
  // than the tag itself. Both must leave the output as it was.
  EXPECT_FALSE(DecodeStoredVariant(std::string("\x03\x00\x00\x00\x01", 5), untouched));
  EXPECT_FALSE(DecodeStoredVariant(std::string("\x05\x00", 2), untouched));
  EXPECT_EQ(untouched, TVariant::Integer(1));
}

}  // namespace
}  // namespace qm
