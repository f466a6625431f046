// kaimoji-decode with the mail path's options, run as a program: batches,
// errors by message, the formats end to end, the corpus.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

using kaimoji_test::Outcome;
using kaimoji_test::RunDecoder;
using kaimoji_test::ScratchDir;

namespace {

// Runs the decoder as a separate program and checks its exit status, standard output and standard
// error apart from one another. Most tests write small mails into a ScratchDir first, then name
// them on the command line; the last two read ready mails from the corpus. Output and notes carry
// the path of the file, so expected text is put together with dir.Path. In these runs status 0
// goes with notes as well as with none, 1 with a message that is left out or broken, and 2 with
// wrong options or a missing file.
const std::string kCorpus = std::string(KAIMOJI_CORPUS) + "/mail/";

// Steps on by one byte after a match, so overlapping ones count too: "aa" is in "aaa" twice.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The status is 1 although records were written: one message without form data is enough for that,
// yet the files and mails after it are still read.
TEST(MailCli, ABatchGoesOnPastMessagesThatAreNoFormData) {
  ScratchDir dir;
  dir.Write("good.eml", "Subject: x\r\n\r\nname=%E5%B1%B1\r\n");
  dir.Write("bad.eml", "Subject: hello\r\n\r\nJust a letter.\r\n");
  dir.Write("box.mbox", "From a\nSubject: 1\n\nn=1\n\nFrom b\nSubject: 2\n\nno form\n\nFrom c\n\nn=3\n");
  const Outcome run = RunDecoder({"--mail", "--format", "csv", dir.Path("good.eml"), dir.Path("bad.eml"),
                                  dir.Path("box.mbox")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("'" + dir.Path("bad.eml") + "': no form data; left out"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("'" + dir.Path("box.mbox") + "' message 2: no form data"), std::string::npos) << run.err;
  EXPECT_EQ(Count(run.err, "left out"), 2u) << run.err;
  // The mail left out keeps its number, so the mbox's rows are 1 and 3. The columns are those of
  // all files together: name comes from good.eml, n from the mbox, and a row without one of them
  // has an empty cell there.
  EXPECT_EQ(run.out, "(file),(message),(date),(from),(subject),name,n\r\n" + dir.Path("good.eml") + ",1,,,x,山,\r\n" +
                         dir.Path("box.mbox") + ",1,,,1,,1\r\n" + dir.Path("box.mbox") + ",3,,,,,3\r\n");
}

// An mbox's mails are read some at a time before they are decoded and
// written: every mail must still say its notes and give its record in its
// place, as it does alone, whatever batch it falls in.
TEST(MailCli, AnMboxSaysAndWritesEachMailInItsPlace) {
  ScratchDir dir;
  const std::string kinds[] = {
      "Subject: =?utf-8?b?44GC?=\nDate: Mon\n\nname=%E5%B1%B1&n=1\n",
      "Content-Transfer-Encoding: quoted-printable\n\nname=3D1=4\n",
      "Subject: hello\n\nJust a letter.\n",
      "Subject: esc\n\nname=2&n=\n>From here\n",
      "Content-Transfer-Encoding: base64\n\nbmFtZT0x!!\n",
      "Subject: u\n\nname=%A4%A2\n",
      "Subject: c\n\nname=1&&b=2\n",
      "Subject: l\n\nlate=%E3%81%82&name=x\n",
  };
  // JSON puts a record on a line of its own with no head, so the outputs of single runs can be
  // joined into the expected output of the whole box. CSV would add a header line to each and
  // shared columns.
  const std::vector<std::string> args = {"--mail", "--one-code", "--codes", "--format", "json", dir.Path("box.mbox")};
  // The added line feed makes the empty line that stands before the next mail's "From " line.
  const auto mbox = [](const std::string& mail) { return "From a@example.jp Mon Jan  4 00:00:00 2027\n" + mail + "\n"; };
  // Each kind alone, as the one mail of the same file.
  std::vector<Outcome> alone;
  for (const std::string& mail : kinds) {
    // The same file name as the full box has later, since the path is part of both the records and
    // the notes.
    dir.Write("box.mbox", mbox(mail));
    alone.push_back(RunDecoder(args));
  }
  const auto renumbered = [](std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the replacement. "' message 1" is also the start of "' message
    // 10", so searching again from the same place would never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  // Around the batches' likely sizes, and through several.
  for (const std::size_t count : std::initializer_list<std::size_t>{1, 15, 16, 17, 63, 64, 65, 130}) {
    std::string box, out, err;
    int status = 0;
    for (std::size_t i = 0; i < count; ++i) {
      // The kinds come round every eight mails: mail 9 is kind 0 again, and the last of 130 is
      // kind 1.
      const std::size_t kind = i % std::size(kinds);
      const std::string number = std::to_string(i + 1);
      box += mbox(kinds[kind]);
      out += renumbered(alone[kind].out, "\"message\":1,", "\"message\":" + number + ",");
      err += renumbered(alone[kind].err, "' message 1", "' message " + number);
      // The box's status is the worst that any of its mails has alone.
      status = std::max(status, alone[kind].status);
    }
    dir.Write("box.mbox", box);
    const Outcome run = RunDecoder(args);
    EXPECT_EQ(run.status, status) << count;
    EXPECT_EQ(run.out, out) << count;
    EXPECT_EQ(run.err, err) << count;
  }
}

TEST(MailCli, StatusTable) {
  ScratchDir dir;
  dir.Write("ok", "a=1");
  dir.Write("cut", "a=1&&b=2");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;  // part of standard error, or ""
  } cases[] = {
      {{"--mail", dir.Path("ok")}, 0, ""},
      {{"--one-code", dir.Path("cut")}, 1, "field 2 has no '='"},
      {{"--mail", dir.Path("missing")}, 2, "missing"},
      {{"--format", "csv", "--to", "sjis", dir.Path("ok")}, 2, "--to sjis"},
      {{"--format", "xml", dir.Path("ok")}, 2, "--format takes"},
      {{dir.Path("ok"), dir.Path("ok")}, 2, "only one FILE"},
      {{"--ncr", dir.Path("ok"), dir.Path("ok")}, 0, ""},
  };
  for (const auto& c : cases) {
    const Outcome run = RunDecoder(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << " " << run.err;
    // An empty err is found at the start of any text, so those rows check the status alone.
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
}

// The bytes A4 A2 are one hiragana in EUC-JP and two half-width signs in Shift-JIS. With nothing
// else to decide by, the value is read as Shift-JIS and a hint names --euc; with --euc given, the
// hint is gone as well.
TEST(MailCli, AnUndecidedMessageKeepsPerValueCodesAndEucReadsThemAsEucJp) {
  ScratchDir dir;
  dir.Write("one", "a=%A4%A2");  // one 1-character value: EUC-JP and Shift-JIS alike
  const Outcome kept = RunDecoder({"--one-code", "--codes", "--to", "utf-8", dir.Path("one")});
  EXPECT_EQ(kept.status, 0);
  EXPECT_EQ(kept.out, "a:\r\n､｢\r\n\r\n");
  EXPECT_NE(kept.err.find("field 1: 6 KC_EUC_OR_SJIS\n"), std::string::npos) << kept.err;
  EXPECT_NE(kept.err.find(": per value (1 of 1 valid as EUC-JP, 1 of 1 as Shift-JIS; detected EUC-JP 0, Shift-JIS 0: "
                          "kept per value)"), std::string::npos) << kept.err;
  EXPECT_NE(kept.err.find("some values may be EUC-JP rather than Shift-JIS; --euc converts them"), std::string::npos);
  const Outcome euc = RunDecoder({"--one-code", "--euc", "--to", "utf-8", dir.Path("one")});
  EXPECT_EQ(euc.out, "a:\r\nあ\r\n\r\n");
  EXPECT_EQ(euc.err, "");
}

// What could be read is still decoded, with status 0 and a note. In the quoted-printable case
// "=3D" becomes "=", while "=4" before the line's end is no whole escape and stays, so the value
// is "1=4".
TEST(MailCli, MalformedMimeIsReadAsFarAsItGoesAndSaid) {
  ScratchDir dir;
  const struct {
    const char* mail;
    const char* value;
    const char* note;
  } cases[] = {
      {"Content-Transfer-Encoding: base64\n\nbmFtZT0x!!\n", "1", "malformed base64; decoded as far as it goes"},
      {"Content-Transfer-Encoding: quoted-printable\n\nname=3D1=4\n", "1=4", "malformed quoted-printable"},
      {"Content-Type: multipart/mixed; boundary=B\n\n--B\n\nname=2\n", "2", "a multipart boundary never came"},
      {"Content-Transfer-Encoding: x-unknown\n\nname=3\n", "3", "malformed x-unknown"},
      {"Subject: x\n\nname=4\n\n-- \nTaro\n", "4", "text after the form data's empty line was left out"},
  };
  for (const auto& c : cases) {
    dir.Write("m.eml", c.mail);
    const Outcome run = RunDecoder({"--mail", "--format", "json", dir.Path("m.eml")});
    EXPECT_EQ(run.status, 0) << c.mail;
    EXPECT_NE(run.out.find(std::string("\"name\":\"") + c.value + "\""), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.note), std::string::npos) << run.err;
  }
}

TEST(MailCli, MaildirFolder) {
  ScratchDir dir;
  // The folder must exist before its three subfolders, as mkdir makes no parents.
  mkdir(dir.Path("box").c_str(), 0700);
  for (const char* sub : {"box/cur", "box/new", "box/tmp"}) mkdir(dir.Path(sub).c_str(), 0700);
  dir.Write("box/new/1", "Subject: a\n\nn=new\n");
  dir.Write("box/cur/2:2,S", "Subject: b\n\nn=cur\n");
  dir.Write("box/tmp/3", "Subject: c\n\nn=tmp\n");
  const Outcome run = RunDecoder({"--mail", "--format", "tsv", dir.Path("box")});
  EXPECT_EQ(run.status, 0) << run.err;
  // Mails in new come before those in cur, and the one in tmp is not read. The comma in "2:2,S"
  // needs no quotes in TSV.
  EXPECT_EQ(run.out, "(file)\t(message)\t(date)\t(from)\t(subject)\tn\r\n" + dir.Path("box/new/1") + "\t1\t\t\ta\tnew\r\n" +
                         dir.Path("box/cur/2:2,S") + "\t1\t\t\tb\tcur\r\n");
}

TEST(MailCli, BomJsonAndShiftJis) {
  ScratchDir dir;
  // The second value decodes to the text "&#12354;", a reference typed into the form.
  dir.Write("u", "a=%E5%B1%B1%F0%9F%98%80&a=%26%2312354%3B");
  // Searching backwards from place 0 can match only there, so this tests how the output begins.
  EXPECT_EQ(RunDecoder({"--bom", "--format", "csv", dir.Path("u")}).out.rfind("\xEF\xBB\xBF" "(file),(message),a\r\n", 0), 0u);
  EXPECT_EQ(RunDecoder({"--one-code", "--ncr", "--format", "json", dir.Path("u")}).out,
            "{\"file\":\"" + dir.Path("u") + "\",\"message\":1,\"code\":\"UTF-8\",\"fields\":{\"a\":[\"山😀\",\"あ\"]}}\n");
  const Outcome sjis = RunDecoder({"--one-code", "--to", "sjis", dir.Path("u")});
  // Without --ncr the sender's own reference passes through as plain text. Only the emoji, which
  // Shift-JIS lacks, is turned into a reference, so the count is 1 and not 2.
  EXPECT_EQ(sjis.out, "a:\r\n\x8E\x52&#128512;\r\n\r\na:\r\n&#12354;\r\n\r\n");
  EXPECT_NE(sjis.err.find("characters that Shift-JIS lacks, written as '&#N;': 1\n"), std::string::npos) << sjis.err;
}

TEST(MailCli, CodesNameTheMessageCodeAndWhy) {
  const Outcome run = RunDecoder({"--mail", "--codes", "--format", "json", kCorpus + "EUC-JP-urlencoded-qp.eml"});
  EXPECT_EQ(run.status, 0);
  // Field 1 alone could be either code; the message as a whole settles it, as all 9 values are
  // valid EUC-JP.
  EXPECT_NE(run.err.find("field 1: 6 KC_EUC_OR_SJIS\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("EUC-JP-urlencoded-qp.eml': EUC-JP (9 of 9 valid as EUC-JP"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("\"code\":\"EUC-JP\""), std::string::npos);
  EXPECT_NE(run.out.find("\"ibm\":\"髙橋﨑\""), std::string::npos) << run.out;
}

TEST(MailCli, TheWholeMboxOfTheCorpus) {
  const Outcome run = RunDecoder({"--mail", "--format", "csv", kCorpus + "all.mbox"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("(file),(message),(date),(from),(subject),name,kana,hankaku,ibm,emoji,message,symbols,one,ascii,choice\r\n", 0), 0u)
      << run.out.substr(0, 200);
  EXPECT_EQ(Count(run.out, "お問い合わせフォーム"), 40u);
  // The commas on both sides make this count whole cells, not the name inside a longer text.
  EXPECT_EQ(Count(run.out, ",山田太郎,"), 40u);
  // Both choices of a repeated field share one cell, which is quoted for the line break between
  // them.
  EXPECT_EQ(Count(run.out, "\"赤\r\n青\""), 40u);
}

}  // namespace
