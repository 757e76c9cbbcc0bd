/*
 * Tests writing a gateway record to its description file, reading it back, comparing a found
 * gateway with it, and the row actions that refuse DIN gateways. Each test works in its own
 * temporary folder, and the golden file in the test data pins the exact bytes SaveDescription must
 * produce. LoadDescription yields nullopt for a file it cannot read and otherwise the stored ByIP
 * flag. CompareWithFile writes its lines to a RecordingReport and returns the count of
 * differences, or -1 when the file can't be read. LoadLines writes raw key lines in Windows-1251
 * with CR LF and loads them into a record holding only its kind.
 */
#include "gateway/DescriptionFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "gateway/DescriptionActions.h"
#include "support/Codec1251.h"
#include "test/TempFolder.h"
#include "test/gateway/DescriptionTestSupport.h"

namespace {

using Texts = std::vector<std::string>;

// Built from the TREVOLK_TEST_DATA macro, so the golden file is found wherever the tests are run
// from.
const std::string kGolden = TREVOLK_TEST_DATA "/gksl_golden.gksl";
// The first line of every comparison's report, before the header.
const std::string kRule = "--------------------------------------------------------------";
// The line a comparison writes when it finds no difference, in place of the count line.
const std::string kNoDifferences = "Отличия не найдены...";

// The description file's content as it lies on the disk: Windows-1251, CR LF.
std::string FileBytes(const Texts& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return Utf8ToCp1251(text);
}

std::string Header(const std::string& mac, const std::string& fileName) {
  return "Сравнение ГКСЛ-Е: " + mac + "  с файлом: " + fileName;
}

class DescriptionFileTest : public ::testing::Test {
protected:
  // The default name is the one DescriptionFileName gives for GoldenRecord's default MAC.
  std::string Path(const std::string& name = "00-1A-2B-3C-4D-5E.gksl") const {
    return temp_.File(name);
  }
  // Loads a file made of the lines into a record that starts all zero with kind "I".
  ZEL_FIND_INFO_GKSL LoadLines(const Texts& lines, std::optional<bool>* byIp = nullptr) const {
    WriteBytes(Path(), FileBytes(lines));
    ZEL_FIND_INFO_GKSL record;
    record.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
    // nullopt when the file can't be read, otherwise the stored ByIP flag, which is handed out
    // through byIp for tests that want it.
    const std::optional<bool> loaded = LoadDescription(Path(), record);
    EXPECT_TRUE(loaded.has_value());
    if (byIp != nullptr) *byIp = loaded;
    return record;
  }

  TempFolder temp_;
  RecordingReport report_;
};

TEST_F(DescriptionFileTest, FileNameIsTheMacAddress) {
  EXPECT_EQ(DescriptionFileName(StrToMac("00-1A-2B-3C-4D-5E")), "00-1A-2B-3C-4D-5E.gksl");
  // Lower-case hex digits in the MAC come out upper case in the name.
  EXPECT_EQ(DescriptionFileName(StrToMac("a0-b1-c2-d3-e4-f5")), "A0-B1-C2-D3-E4-F5.gksl");
}

// Every key in order, numbers unsigned (Flags 0x81 is 129, TcpActivity 0xFFFF is 65535), the text
// in Windows-1251, ByIP last.
TEST_F(DescriptionFileTest, SavedFileMatchesTheGoldenFileByteForByte) {
  // The golden file stores ByIP true, so saving with true must reproduce every byte of it.
  ASSERT_TRUE(SaveDescription(GoldenRecord(), Path(), true));
  EXPECT_EQ(ReadBytes(Path()), ReadBytes(kGolden));
}

TEST_F(DescriptionFileTest, GoldenFileLoadsIntoTheRecordItWasSavedFrom) {
  ZEL_FIND_INFO_GKSL record;
  record.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
  EXPECT_EQ(LoadDescription(kGolden, record), std::optional<bool>(true));
  EXPECT_EQ(record.bytes, GoldenRecord().bytes);
}

TEST_F(DescriptionFileTest, SavingOverAFileLeavesExactlyTheStoredKeys) {
  // The file already holds another section and keys the record does not store, around a stale Ip.
  WriteBytes(Path(), FileBytes({"[Other]", "A=1", "[DATA]", "Extra=5", "Ip=1.2.3.4", "Tail=x"}));
  ASSERT_TRUE(SaveDescription(GoldenRecord(), Path(), true));
  // Equal bytes show that the save writes the whole file anew, dropping the foreign section and
  // keys, rather than changing keys in place.
  EXPECT_EQ(ReadBytes(Path()), ReadBytes(kGolden));
  // A single entry in the folder: the save leaves no temporary or backup file beside the
  // description.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.Path()), {}), 1);
}

// The file holds the gateway's login and password: a new one is its owner's alone, one that exists
// keeps the mode its owner gave it.
TEST_F(DescriptionFileTest, ANewFileIsItsOwnersAloneAnOldOneKeepsItsMode) {
  using Perms = std::filesystem::perms;
  // The mask keeps only the permission bits of the mode.
  const auto mode = [this] { return std::filesystem::status(Path()).permissions() & Perms::mask; };
  ASSERT_TRUE(SaveDescription(GoldenRecord(), Path(), true));
  EXPECT_EQ(mode(), static_cast<Perms>(0600));
  ASSERT_EQ(::chmod(Path().c_str(), 0640), 0);
  // Saving over the file after its mode was set to 0640 keeps that mode, also with ByIP false.
  ASSERT_TRUE(SaveDescription(GoldenRecord(), Path(), false));
  EXPECT_EQ(mode(), static_cast<Perms>(0640));
}

TEST_F(DescriptionFileTest, ByIpIsSavedAndReturned) {
  for (bool byIp : {false, true}) {
    ASSERT_TRUE(SaveDescription(GoldenRecord(), Path(), byIp));
    ZEL_FIND_INFO_GKSL record;
    EXPECT_EQ(LoadDescription(Path(), record), std::optional<bool>(byIp));
  }
}

// An erased identifier (first byte 0xFF) is kept as it stands and comes back unchanged.
TEST_F(DescriptionFileTest, ErasedTextAndFullFieldsRoundTrip) {
  ZEL_FIND_INFO_GKSL record = GoldenRecord();
  record.SetText("");
  record.bytes[GkslField::Text.offset] = 0xFF;
  record.SetLogin("ABCDEFGH");
  // The login fills all eight bytes with no terminating zero, and the Cyrillic password takes
  // eight bytes in Windows-1251, so both fields are full.
  record.SetPassword("пароль12");
  ASSERT_TRUE(SaveDescription(record, Path(), false));

  ZEL_FIND_INFO_GKSL loaded;
  loaded.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
  ASSERT_TRUE(LoadDescription(Path(), loaded).has_value());
  EXPECT_EQ(loaded.bytes, record.bytes);
  // A comparison against the file just saved finds nothing, the erased identifier included.
  EXPECT_EQ(CompareWithFile(record, Path(), report_), 0);
}

// What each key's text becomes in the record: low bits of numbers, cut texts, forgiving addresses.
TEST_F(DescriptionFileTest, LoadingConvertsEveryValue) {
  using Bytes = std::vector<std::uint8_t>;
  const auto field = [](const ZEL_FIND_INFO_GKSL& r, TFieldPlace place) {
    return Bytes(r.bytes.begin() + place.offset, r.bytes.begin() + place.offset + place.size);
  };
  // The expected text field: the Windows-1251 bytes cut or zero-padded to the field's size, so "1"
  // in the 8-byte password is 0x31 followed by seven zeros.
  const auto text = [](const std::string& utf8, std::size_t size) {
    std::string bytes = Utf8ToCp1251(utf8);
    bytes.resize(size, '\0');
    return Bytes(bytes.begin(), bytes.end());
  };
  // Numbers keep their low bits: 257 is 0x101, so Flags gets 0x01; 70000 is 0x11170, so SerNum's
  // two bytes are 0x70 0x11, low byte first; 99999999999 is 0x174876E7FF, giving 0xFF 0xE7. Text
  // that is no number gives 0, and leading digits after a space still count.
  const struct {
    // The NetFlag field is filled from the UseDallas key: NetFlag=1 alone leaves it 0, and
    // UseDallas sets it whichever key comes first.
    Texts lines;
    TFieldPlace place;
    // Addresses forgive: missing parts become 0, each part keeps its low byte (300 becomes 44), a
    // fifth part is ignored; NetMask4 lies four bytes after entry 4's start. Texts are cut to 16
    // bytes, login to 8, and a leading space is kept.
    Bytes expected;
  } cases[] = {
      {{"Flags=129"}, GkslField::Flags, {0x81}},
      {{"Flags=257"}, GkslField::Flags, {0x01}},
      {{"Flags=-1"}, GkslField::Flags, {0xFF}},
      {{"Flags=junk"}, GkslField::Flags, {0x00}},
      {{"Flags= 12abc"}, GkslField::Flags, {12}},
      {{"TcpActivity=65535"}, GkslField::TcpActivity, {0xFF, 0xFF}},
      {{"SerNum=70000"}, GkslField::SerNum, {0x70, 0x11}},
      {{"SerNum=99999999999"}, GkslField::SerNum, {0xFF, 0xE7}},
      {{"NetFlag=1", "UseDallas=0"}, GkslField::NetFlag, {0}},
      {{"UseDallas=3", "NetFlag=1"}, GkslField::NetFlag, {3}},
      {{"NetFlag=1"}, GkslField::NetFlag, {0}},
      {{"Ip=10.1.2"}, GkslField::Ip, {10, 1, 2, 0}},
      {{"Ip=300.1.2.3.4"}, GkslField::Ip, {44, 1, 2, 3}},
      {{"Ip="}, GkslField::Ip, {0, 0, 0, 0}},
      {{"NetMask4=255.255.0.0"}, {GkslField::NetEntry(4).offset + 4, 4}, {255, 255, 0, 0}},
      {{"Mac=0-1a-2B-3c-4d-5e"}, GkslField::Mac, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
      {{"Text=0123456789ABCDEFGHIJ"}, GkslField::Text, text("0123456789ABCDEF", 16)},
      {{"Text=ЛифтЛифтЛифтЛифтЛифт"}, GkslField::Text, text("ЛифтЛифтЛифтЛифт", 16)},
      {{"Text= ab"}, GkslField::Text, text(" ab", 16)},
      {{"Login=administrator"}, GkslField::Login, text("administ", 8)},
      {{"Password=1"}, GkslField::Password, text("1", 8)},
      {{"VersionH=1", "VersionL=0"}, GkslField::VersionH, {1}},
      {{"FlashAdrH=97"}, GkslField::FlashAdrH, {0x61}},
  };
  for (const auto& c : cases) {
    // Names a failing case by its first key line.
    SCOPED_TRACE(c.lines.front());
    // Every case gets the section header, since keys outside [DATA] are not loaded.
    Texts lines = {"[DATA]"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(field(LoadLines(lines), c.place), c.expected);
  }
}

// A file without the section, or with nothing in it that makes sense, still loads: every field
// takes its empty value, and the record's own kind and unstored bytes stay.
TEST_F(DescriptionFileTest, FilesWithoutUsableKeysLoadAsEmpty) {
  // Three contents: an empty file, a file whose only section is another one, and a mix of bytes
  // with no usable key.
  static constexpr char kGarbage[] =
      "\xFF\x00\x01[DATA\r\n[DATA]\r\n=5\r\n\x80\x81=\x00zz\n\rText\r\n";
  const Texts contents = {"", "[Other]\r\nIp=1.2.3.4\r\n",
                          std::string(kGarbage, sizeof kGarbage - 1)};
  for (const std::string& content : contents) {
    WriteBytes(Path(), content);
    ZEL_FIND_INFO_GKSL record = GoldenRecord();
    // Bytes 1 and 100 are marked to show that bytes the file does not store survive the load,
    // while every stored field is set to its empty value.
    record.bytes[1] = 0x11;
    record.bytes[100] = 0x22;
    // false rather than nullopt: the file was read, it just gave no ByIP.
    ASSERT_EQ(LoadDescription(Path(), record), std::optional<bool>(false));
    ZEL_FIND_INFO_GKSL empty;
    empty.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
    empty.bytes[1] = 0x11;
    empty.bytes[100] = 0x22;
    EXPECT_EQ(record.bytes, empty.bytes);
  }
}

TEST_F(DescriptionFileTest, NoFileLoadsNothingAndCreatesNothing) {
  ZEL_FIND_INFO_GKSL record = GoldenRecord();
  EXPECT_EQ(LoadDescription(Path(), record), std::nullopt);
  // A folder in place of the file is also reported as nullopt.
  EXPECT_EQ(LoadDescription(temp_.Path().string(), record), std::nullopt);
  EXPECT_EQ(record.bytes, GoldenRecord().bytes);
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

TEST_F(DescriptionFileTest, ComparingWithTheFileJustSavedFindsNoDifference) {
  ASSERT_TRUE(SaveDescription(GoldenRecord(), Path(), true));
  EXPECT_EQ(CompareWithFile(GoldenRecord(), Path(), report_), 0);
  EXPECT_EQ(report_.messages,
            (Texts{kRule, Header("00-1A-2B-3C-4D-5E", "00-1A-2B-3C-4D-5E.gksl"), kNoDifferences}));
  // The list was told to select its last line after the third message.
  EXPECT_EQ(report_.selectedLast, 3u);
}

TEST_F(DescriptionFileTest, AnotherIpAndTextGiveTwoLinesIpFirst) {
  ZEL_FIND_INFO_GKSL inFile = GoldenRecord();
  inFile.SetIp(StrToIp("192.168.1.99"));
  inFile.SetText("Старый");
  ASSERT_TRUE(SaveDescription(inFile, Path(), false));

  EXPECT_EQ(CompareWithFile(GoldenRecord(), Path(), report_), 2);
  EXPECT_EQ(report_.messages,
            (Texts{kRule, Header("00-1A-2B-3C-4D-5E", "00-1A-2B-3C-4D-5E.gksl"),
                   "IP:  192.168.1.210 в файле: 192.168.1.99",
                   "Текст:  Лифт №3 подъезд в файле: Старый", "Найдено отличий:  2"}));
  EXPECT_EQ(report_.selectedLast, 5u);
}

// Every compared field differs: one line each, in the order of the comparison, each with the found
// value and the file's. The fields that are stored but not compared make no line.
TEST_F(DescriptionFileTest, EveryComparedFieldIsReportedInOrder) {
  // The file's record is zero except its kind, its MAC and three fields set to 9; these three are
  // not compared, so they make no line although they differ.
  ZEL_FIND_INFO_GKSL inFile;
  inFile.bytes[0] = ZEL_FIND_INFO_GKSL::kKind;
  inFile.SetMac(GoldenRecord().Mac());  // the header names the found MAC either way
  inFile.SetNetFlag(9);
  inFile.SetStrategy(9);
  inFile.bytes[GkslField::FlashAdrH.offset] = 9;
  ZEL_FIND_INFO_GKSL found = GoldenRecord();
  found.SetMac(StrToMac("00-00-00-00-00-01"));
  // Entries 3 and 4 are set only in the found record, so each adds both an IP line and a mask
  // line.
  for (int entry = 3; entry <= 4; ++entry) {
    found.SetNetIp(entry, StrToIp("1.1.1.1"));
    found.SetNetMask(entry, StrToIp("2.2.2.2"));
  }
  found.SetNetMask(2, StrToIp("0.0.0.0"));  // equal to the file: no line
  ASSERT_TRUE(SaveDescription(inFile, Path(), true));

  const Texts expected = {
      "IP:  192.168.1.210 в файле: 0.0.0.0",
      "Mac:  00-00-00-00-00-01 в файле: 00-1A-2B-3C-4D-5E",
      "Маска подсети:  255.255.255.0 в файле: 0.0.0.0",
      "IP адрес шлюза:  192.168.1.1 в файле: 0.0.0.0",
      "Серийный номер:  19806 в файле: 0",
      "Время активности TCP соединения (мин):  65535 в файле: 0",
      "Делитель скорости:  53 в файле: 0",
      "Настройки :  129 в файле: 0",
      "Межблочный интервал :  5 в файле: 0",
      "Текст:  Лифт №3 подъезд в файле: ",
      "Login:  admin в файле: ",
      "Password:  12345678 в файле: ",
      "Сеть 1 IP: 10.0.0.0 в файле: 0.0.0.0",
      "Сеть 1 маска: 255.0.0.0 в файле: 0.0.0.0",
      "Сеть 2 IP: 192.168.5.7 в файле: 0.0.0.0",
      "Сеть 3 IP: 1.1.1.1 в файле: 0.0.0.0",
      "Сеть 3 маска: 2.2.2.2 в файле: 0.0.0.0",
      "Сеть 4 IP: 1.1.1.1 в файле: 0.0.0.0",
      "Сеть 4 маска: 2.2.2.2 в файле: 0.0.0.0",
      "Младший номер версии:  7 в файле: 0",
      "Старший номер версии:  1 в файле: 0",
  };
  EXPECT_EQ(CompareWithFile(found, Path(), report_), static_cast<int>(expected.size()));
  // Three more messages than differences: the rule, the header and the final count.
  ASSERT_EQ(report_.messages.size(), expected.size() + 3);
  // The header names the found gateway's MAC but the file's own name.
  EXPECT_EQ(report_.messages[1], Header("00-00-00-00-00-01", "00-1A-2B-3C-4D-5E.gksl"));
  EXPECT_EQ(Texts(report_.messages.begin() + 2, report_.messages.end() - 1), expected);
  EXPECT_EQ(report_.messages.back(), "Найдено отличий:  " + std::to_string(expected.size()));
}

TEST_F(DescriptionFileTest, TextsCompareCaseSensitivelyUpToTheirZero) {
  ZEL_FIND_INFO_GKSL inFile = GoldenRecord();
  inFile.SetLogin("Admin");
  ASSERT_TRUE(SaveDescription(inFile, Path(), true));
  ZEL_FIND_INFO_GKSL found = GoldenRecord();
  found.bytes[GkslField::Password.offset + 8 - 1] = 0;  // "1234567" and a zero
  EXPECT_EQ(CompareWithFile(found, Path(), report_), 2);
  EXPECT_EQ(report_.messages[2], "Login:  admin в файле: Admin");
  EXPECT_EQ(report_.messages[3], "Password:  1234567 в файле: 12345678");
}

TEST_F(DescriptionFileTest, MissingFileIsReportedWithItsPath) {
  const std::string path = Path("none.gksl");
  EXPECT_EQ(CompareWithFile(GoldenRecord(), path, report_), -1);
  EXPECT_EQ(report_.messages,
            (Texts{kRule, Header("00-1A-2B-3C-4D-5E", "none.gksl"), "Не найден файл: " + path}));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DescriptionFileTest, UnreadableFileIsReportedWithItsPath) {
  // Skipped as root, since mode 0 would not stop the read.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ASSERT_TRUE(SaveDescription(GoldenRecord(), Path(), true));
  ASSERT_EQ(::chmod(Path().c_str(), 0), 0);
  EXPECT_EQ(CompareWithFile(GoldenRecord(), Path(), report_), -1);
  EXPECT_EQ(report_.messages.back(), "Не удалось прочитать из файла: " + Path());
  ZEL_FIND_INFO_GKSL record;
  // The loader also gives nullopt for a file it cannot read.
  EXPECT_EQ(LoadDescription(Path(), record), std::nullopt);
}

// Rows of the finder's table: a DIN row is told and left alone by every action.
class DescribedRowTest : public DescriptionFileTest {
protected:
  // The second member is the ByIP value a save stores: saving with true reproduces the golden file
  // in the last test.
  static TDescribedRow EthernetRow(const std::string& mac) { return {GoldenRecord(mac), false}; }
  static TDescribedRow DinRow(const std::string& mac) {
    ZEL_FIND_INFO_GKSL_DIN din;
    din.bytes[0] = ZEL_FIND_INFO_GKSL_DIN::kKind;
    din.SetMac(StrToMac(mac));
    return {din, true};
  }
  // Initialized after the base fixture, so temp_ already exists; the trailing slash lets file
  // names be appended directly.
  const std::string folder_ = temp_.Path().string() + "/";
};

TEST_F(DescribedRowTest, CompareAllCountsMissingAndDifferingFiles) {
  const std::vector<TDescribedRow> rows = {EthernetRow("00-00-00-00-00-01"),
                                           EthernetRow("00-00-00-00-00-02"),
                                           EthernetRow("00-00-00-00-00-03")};
  ZEL_FIND_INFO_GKSL changed = GoldenRecord("00-00-00-00-00-02");
  changed.SetSymbolGap(6);
  // The found gateway has SymbolGap 5 and this file 6, which makes one difference line.
  ASSERT_TRUE(SaveDescription(changed, folder_ + "00-00-00-00-00-02.gksl", false));
  ASSERT_TRUE(
      SaveDescription(GoldenRecord("00-00-00-00-00-03"), folder_ + "00-00-00-00-00-03.gksl", true));

  // Two: a missing file counts as a changed gateway just as a differing one does, while the equal
  // third gateway does not count.
  EXPECT_EQ(CompareAllWithFiles(rows, folder_, report_), 2);
  const Texts& m = report_.messages;
  // Rule, header and not-found line for the first gateway; rule, header, one difference and the
  // count for the second; rule, header and no-differences for the third; then two summary lines.
  ASSERT_EQ(m.size(), 3u + 4u + 3u + 2u);
  EXPECT_EQ(m[2], "Не найден файл: " + folder_ + "00-00-00-00-00-01.gksl");
  EXPECT_EQ(m[5], "Межблочный интервал :  5 в файле: 6");
  EXPECT_EQ(m[9], kNoDifferences);
  EXPECT_EQ(m[10], "**************************************");
  EXPECT_EQ(m[11], "Обнаружено ГКСЛ-Е c изменениями: 2");
}

TEST_F(DescribedRowTest, FolderWithoutTrailingSlashIsJoinedWithOne) {
  ASSERT_TRUE(SaveDescription(GoldenRecord(), folder_ + "00-1A-2B-3C-4D-5E.gksl", false));
  EXPECT_EQ(CompareAllWithFiles(std::vector{EthernetRow("00-1A-2B-3C-4D-5E")},
                                temp_.Path().string(), report_),
            0);
}

TEST_F(DescribedRowTest, DinRowsAreNeitherSavedNorComparedNorCounted) {
  const TDescribedRow din = DinRow("00-AA-BB-CC-DD-01");
  const std::string dinFile = folder_ + "00-AA-BB-CC-DD-01.gksl";
  const std::string notSaved =
      "ГКСЛ-Е-DIN: 00-AA-BB-CC-DD-01 - в файл описания сохраняются только ГКСЛ-Е...";
  const std::string notCompared =
      "ГКСЛ-Е-DIN: 00-AA-BB-CC-DD-01 - с файлом описания сравниваются только ГКСЛ-Е...";

  EXPECT_FALSE(SaveRowDescription(din, dinFile, report_));
  EXPECT_FALSE(std::filesystem::exists(dinFile));
  EXPECT_EQ(CompareRowWithFile(din, dinFile, report_), std::nullopt);
  EXPECT_EQ(report_.messages, (Texts{notSaved, notCompared}));

  report_.messages.clear();
  const std::vector<TDescribedRow> rows = {din, EthernetRow("00-1A-2B-3C-4D-5E")};
  ASSERT_TRUE(SaveRowDescription(rows[1], folder_ + "00-1A-2B-3C-4D-5E.gksl", report_));
  // The DIN row adds only its notice and is not counted; the Ethernet row's file matches.
  EXPECT_EQ(CompareAllWithFiles(rows, folder_, report_), 0);
  EXPECT_EQ(report_.messages.front(), notCompared);
  EXPECT_EQ(report_.messages.back(), "Обнаружено ГКСЛ-Е c изменениями: 0");
}

TEST_F(DescribedRowTest, EthernetRowIsSavedWithItsAddressingMode) {
  RecordingReport report;
  ASSERT_TRUE(SaveRowDescription({GoldenRecord(), true}, Path(), report));
  EXPECT_EQ(ReadBytes(Path()), ReadBytes(kGolden));
  EXPECT_EQ(CompareRowWithFile({GoldenRecord(), true}, Path(), report), std::optional<int>(0));
  EXPECT_TRUE(AcceptForDescription({GoldenRecord(), false}, TDescriptionAction::Save, report));
  // All three messages come from the comparison, so the save and AcceptForDescription add none for
  // an Ethernet row.
  EXPECT_EQ(report.messages.size(), 3u);
}

}  // namespace
