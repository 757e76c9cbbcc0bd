// The virtual gateways' command line, the spacing of their answers, the faults they show and the
// line that logs what they received.
#include "tools/gksl-sim/AnswerPacer.h"
#include "tools/gksl-sim/Faults.h"
#include "tools/gksl-sim/ReceivedLog.h"
#include "tools/gksl-sim/SimOptions.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Takes the arguments by value so that tests can pass a braced list of string literals.
TParsedSimOptions Parse(std::vector<std::string_view> args) { return ParseSimOptions(args); }

TEST(GkslSimOptions, DefaultsServeOneLoopbackGateway) {
  const TParsedSimOptions parsed = Parse({});
  ASSERT_TRUE(parsed.Ok);
  const TSimOptions& o = parsed.Options;
  EXPECT_EQ(IpToStr(o.Address), "127.0.0.10");
  EXPECT_EQ(o.Count, 1u);
  EXPECT_EQ(o.Port, 1030);
  EXPECT_EQ(o.TcpPort, 4001);
  EXPECT_EQ(o.Model, TModel::Ethernet);
  EXPECT_EQ(o.Firmware.Major, 1);
  EXPECT_EQ(o.Firmware.Minor, 7);
  EXPECT_EQ(o.Plug, TPlug::Loop);
  EXPECT_EQ(o.RestartMs, 500u);
  EXPECT_TRUE(LoopbackOnly(o));
  EXPECT_EQ(IpToStr(BroadcastAddress(o)), "127.255.255.255");
}

// Options with a value are given once as "--name=value" and once as "--name value"; --silent,
// --log, --wrong-length and --broadcast's neighbours show that flags take no value.
TEST(GkslSimOptions, EveryOptionInBothForms) {
  const TParsedSimOptions parsed =
      Parse({"--address=127.1.2.3", "--count",      "5",
             "--port=41030",        "--tcp-port",   "44001",
             "--model=din",         "--firmware",   "1.0",
             "--text=Лифт",         "--password",   "пароль",
             "--serial=pty",        "--drop",       "0.25",
             "--delay=40",          "--silent",     "--log",
             "--wrong-length",      "--seed",       "9",
             "--restart-ms=100",    "--mac",        "02:00:00:00:00:FF",
             "--broadcast",         "127.1.255.255"});
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  const TSimOptions& o = parsed.Options;
  EXPECT_EQ(IpToStr(o.Address), "127.1.2.3");
  EXPECT_EQ(o.Count, 5u);
  EXPECT_EQ(o.Port, 41030);
  EXPECT_EQ(o.TcpPort, 44001);
  EXPECT_EQ(o.Model, TModel::Din);
  // Firmware "1.0" counts as the old firmware.
  EXPECT_TRUE(o.Firmware.Old());
  EXPECT_EQ(o.Text, "Лифт");
  EXPECT_EQ(o.Password, "пароль");
  // "--serial=pty" selects the external plug.
  EXPECT_EQ(o.Plug, TPlug::External);
  EXPECT_DOUBLE_EQ(o.Faults.DropRate, 0.25);
  EXPECT_EQ(o.Faults.DelayMs, 40u);
  EXPECT_TRUE(o.Faults.Silent);
  EXPECT_TRUE(o.Log);
  EXPECT_TRUE(o.Faults.WrongLength);
  EXPECT_EQ(o.Faults.Seed, 9u);
  EXPECT_EQ(o.RestartMs, 100u);
  EXPECT_EQ(IpToStr(BroadcastAddress(o)), "127.1.255.255");
  // --help alone parses and sets the help flag.
  EXPECT_TRUE(Parse({"--help"}).Options.Help);
}

TEST(GkslSimOptions, GatewayKGetsTheKthAddressAndMac) {
  TParsedSimOptions parsed =
      Parse({"--address", "127.0.0.254", "--count", "3", "--mac", "00-1A-2B-3C-4D-FF"});
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  const TGatewaySetup third = GatewaySetupFor(parsed.Options, 2);
  EXPECT_EQ(IpToStr(third.Ip), "127.0.1.0");
  EXPECT_EQ(MacToStr(third.Mac), "00-1A-2B-3C-4E-01");
  // With the default MAC the second gateway gets 0x5E + 1 = 0x5F in the last byte.
  EXPECT_EQ(MacToStr(GatewaySetupFor(Parse({}).Options, 1).Mac), "00-1A-2B-3C-4D-5F");
}

TEST(GkslSimOptions, GatewaysOutsideLoopbackListenOnTheRealBroadcastAddress) {
  const TParsedSimOptions parsed = Parse({"--address", "10.9.0.2"});
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  EXPECT_FALSE(LoopbackOnly(parsed.Options));
  EXPECT_EQ(IpToStr(BroadcastAddress(parsed.Options)), "255.255.255.255");
}

struct BadCase {
  std::vector<std::string_view> args;
  std::string_view error;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.error; }

class GkslSimBadOptions : public testing::TestWithParam<BadCase> {};

// Each refusal is one line of text, compared in full.
TEST_P(GkslSimBadOptions, AreRefusedWithOneLine) {
  const TParsedSimOptions parsed = Parse(GetParam().args);
  EXPECT_FALSE(parsed.Ok);
  EXPECT_EQ(parsed.Error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GkslSimBadOptions,
    testing::Values(
        BadCase{{"--frobnicate"}, "неизвестный параметр «--frobnicate»"},
        BadCase{{"--port"}, "у параметра --port нет значения"},
        BadCase{{"--silent=1"}, "параметр --silent не принимает значения"},
        BadCase{{"--count", "0"}, "неверное значение --count «0»: нужно целое от 1 до 10000"},
        BadCase{{"--port", "70000"}, "неверное значение --port «70000»: нужно целое от 1 до 65535"},
        BadCase{{"--address", "127.0.0"},
                "неверное значение --address «127.0.0»: нужен адрес IPv4"},
        BadCase{{"--model", "x"}, "неверное значение --model «x»: нужно e или din"},
        BadCase{{"--firmware", "17"}, "неверное значение --firmware «17»: нужна версия вида 1.7"},
        BadCase{{"--serial", "com1"}, "неверное значение --serial «com1»: нужно loop или pty"},
        BadCase{{"--drop", "1.5"}, "неверное значение --drop «1.5»: нужна доля от 0 до 1"},
        BadCase{{"--mac", "00-1A-2B"},
                "неверное значение --mac «00-1A-2B»: нужен MAC-адрес вида 00-1A-2B-3C-4D-5E"},
        BadCase{{"--text", "12345678901234567"},
                "неверное значение --text «12345678901234567»: не длиннее 16 символов"},
        BadCase{{"--password", "пароль-пароль-пар"},
                "неверное значение --password «пароль-пароль-пар»: не длиннее 15 символов"},
        BadCase{{"--address", "127.255.255.255", "--count", "2"},
                "адреса шлюзов должны быть все внутри 127.0.0.0/8 или все вне его"},
        BadCase{{"--address", "255.255.255.255", "--count", "2"},
                "адреса шлюзов выходят за 255.255.255.255"},
        BadCase{
            {"--broadcast", "255.255.255.255"},
            "для шлюзов на 127.0.0.0/8 широковещательный адрес должен быть внутри 127.0.0.0/8"}));

TEST(GkslSimPacer, SpacesAnswersAndKeepsTheirOrder) {
  // Answers are spaced 350 µs apart.
  TAnswerPacer pacer(350);
  // Three answers all ready at 1000 fall due at 1000, 1350 and 1700, in the order they were added.
  for (std::size_t k = 0; k < 3; ++k) pacer.Add(TOutgoing{k, 0, 0, 0, {}}, 1000);
  EXPECT_EQ(pacer.NextDueUs(), 1000u);
  // At 1400 the first two are due, the third not before 1700.
  const auto first = pacer.TakeDue(1400);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].Gateway, 0u);
  EXPECT_EQ(first[1].Gateway, 1u);
  EXPECT_EQ(pacer.NextDueUs(), 1700u);
  EXPECT_EQ(pacer.TakeDue(1699).size(), 0u);
  EXPECT_EQ(pacer.TakeDue(1700).size(), 1u);
  // With nothing queued there is no next time.
  EXPECT_FALSE(pacer.NextDueUs());
  // A later answer waits for its own earliest time, not for a slot long past.
  pacer.Add(TOutgoing{}, 50000);
  EXPECT_EQ(pacer.NextDueUs(), 50000u);
}

// Without faults the answer passes unchanged; Silent drops it; WrongLength makes the three bytes
// four.
TEST(GkslSimFaults, ShapeTheAnswers) {
  const TBytes answer{'R', 'O', 'K'};
  EXPECT_EQ(TFaults({}).Apply(answer), answer);
  EXPECT_FALSE(TFaults({.Silent = true}).Apply(answer));
  EXPECT_EQ(TFaults({.WrongLength = true}).Apply(answer)->size(), 4u);

  // With a drop rate of 0.3, about 2000 * 0.7 = 1400 of 2000 answers are kept; the margin of 100
  // allows for chance.
  TFaults dropping({.DropRate = 0.3, .Seed = 5});
  int kept = 0;
  for (int i = 0; i < 2000; ++i) kept += dropping.Apply(answer).has_value();
  EXPECT_NEAR(kept, 1400, 100);
  TFaults again({.DropRate = 0.3, .Seed = 5});
  int keptAgain = 0;
  for (int i = 0; i < 2000; ++i) keptAgain += again.Apply(answer).has_value();
  EXPECT_EQ(keptAgain, kept);  // the same seed loses the same answers
}

}  // namespace

// A line gives the sender address, the time in milliseconds, the byte count and the bytes as
// upper-case hex separated by spaces; with no bytes it ends right after the colon.
TEST(GkslSimLog, ALineGivesWhereWhenHowLongAndTheBytes) {
  const TBytes frame{0x57, 0x00, 0x1A, 0xFF};
  EXPECT_EQ(ReceivedLine(IpAddress{{127, 0, 0, 10}}, 1234, frame),
            "принят 127.0.0.10 1234 мс 4 байт: 57 00 1A FF");
  EXPECT_EQ(ReceivedLine(IpAddress{{127, 255, 255, 255}}, 0, {}),
            "принят 127.255.255.255 0 мс 0 байт:");
}
