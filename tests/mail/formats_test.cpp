// The batch formats: columns, CSV and TSV quoting, JSON escaping.
#include <gtest/gtest.h>

#include "cli/output_format.h"

namespace kaimoji_cli {
namespace {

// file: a view the record keeps, so a string that outlives it.
FormRecord Record(std::string_view file, std::vector<std::pair<std::string, std::string>> fields) {
  FormRecord record;
  record.file = file;
  record.code = "UTF-8";
  for (const auto& [name, value] : fields) record.Add(name, value);
  return record;
}

// A record's names and values are written into room it grows as they
// come: fields of every length up to past a step of its copies, many more
// than its first room holds, each read back as written, and again after
// the fields are cleared for the next message.
TEST(Formats, ARecordHoldsEveryFieldAsWritten) {
  FormRecord record;
  for (int round = 0; round < 2; ++round) {
    record.ClearFields();
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t i = 0; i < 400; ++i) {
      fields.emplace_back(std::string(i % 19, static_cast<char>('a' + i % 26)), std::string(i % 37, 'v') + "!");
      record.Add(fields.back().first, fields.back().second);
    }
    ASSERT_EQ(record.size(), fields.size());
    std::string all;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(record.name(i), fields[i].first) << i;
      EXPECT_EQ(record.value(i), fields[i].second) << i;
      all += fields[i].first + fields[i].second;
    }
    EXPECT_EQ(record.text(), all);
  }
}

// A comma, a quote or a line break makes a CSV cell quoted, and a quote inside is doubled: say
// "hi" becomes "say ""hi""". A tab alone leaves the cell bare.
TEST(Formats, CsvQuotingTable) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"one\r\ntwo", "\"one\r\ntwo\""},
      {"tab\there", "tab\there"},
  };
  for (const auto& [value, cell] : cases) {
    const std::string out = Output({Record("f", {{"v", value}})}, OutputFormat::Csv, {});
    EXPECT_EQ(out, std::string("(file),(message),v\r\nf,1,") + cell + "\r\n") << value;
  }
}

// A byte that needs quotes is seen wherever it stands in a cell, the cells
// long enough to be tested many bytes a step included.
TEST(Formats, CsvQuotesWhereverTheByteStands) {
  const std::string head = "(file),(message),v\r\nf,1,";
  for (std::size_t length = 1; length <= 40; ++length) {
    const std::string plain(length, 'a');
    EXPECT_EQ(Output({Record("f", {{"v", plain}})}, OutputFormat::Csv, {}), head + plain + "\r\n");
    for (std::size_t at = 0; at < length; ++at) {
      for (const char special : {',', '"', '\r', '\n'}) {
        std::string value = plain;
        value[at] = special;
        std::string cell = value;
        if (special == '"') cell.insert(at, 1, '"');
        EXPECT_EQ(Output({Record("f", {{"v", value}})}, OutputFormat::Csv, {}), head + "\"" + cell + "\"\r\n")
            << length << " " << at << " " << int(special);
      }
    }
  }
}

// The separator decides what needs quoting: in TSV the tab does and the comma does not, the
// reverse of the CSV table.
TEST(Formats, TsvQuotesTabsAndLineBreaks) {
  const std::string out =
      Output({Record("f", {{"v", "a\tb"}, {"w", "a,b"}})}, OutputFormat::Tsv, {});
  EXPECT_EQ(out, "(file)\t(message)\tv\tw\r\nf\t1\t\"a\tb\"\ta,b\r\n");
}

// Columns grow as records bring new names: the first record gives name and choice, the second adds
// mail at the end, so a.eml ends with an empty cell. The two choice values share one cell, joined
// by CRLF, which in turn forces the quotes.
TEST(Formats, ColumnsInFirstSeenOrderAndRepeatedNamesInOneCell) {
  FormRecord first = Record("a.eml", {{"name", "Taro"}, {"choice", "red"}, {"choice", "blue"}});
  first.date = "Tue";
  first.subject = "Q, A";
  FormRecord second = Record("b.mbox", {{"mail", "x@y"}, {"name", "Hanako"}});
  second.message = 2;
  const std::string out = Output({first, second}, OutputFormat::Csv, {true});
  EXPECT_EQ(out,
            "(file),(message),(date),(from),(subject),name,choice,mail\r\n"
            "a.eml,1,Tue,,\"Q, A\",Taro,\"red\r\nblue\",\r\n"
            "b.mbox,2,,,,Hanako,,x@y\r\n");
}

// Rows past the first block of the table's room, a column that comes with
// the 2000th message and one that only the last has: every row before
// them, in whichever block, gets its empty cells, and no row is lost or
// cut where one block ends.
TEST(Formats, ManyRowsThenNewColumns) {
  std::vector<FormRecord> records;
  std::string expected = "(file),(message),v,w,late\r\n";
  for (std::size_t i = 0; i < 4000; ++i) {
    const std::string value = "value " + std::to_string(i) + std::string(i % 50, 'x');
    if (i < 2000) {
      records.push_back(Record("f", {{"v", value}}));
      expected += "f,1," + value + ",,\r\n";
    } else {
      records.push_back(Record("f", {{"w", "a\r\nb"}, {"v", value}}));
      expected += "f,1," + value + ",\"a\r\nb\",\r\n";
    }
  }
  records.push_back(Record("f", {{"late", "\"q\""}}));
  expected += "f,1,,,\"\"\"q\"\"\"\r\n";
  EXPECT_EQ(Output(records, OutputFormat::Csv, {}), expected);
}

// A record written as the message decoder writes it: every name first,
// then the values in the same order.
FormRecord NamesFirst(const std::vector<std::pair<std::string, std::string>>& fields) {
  FormRecord record;
  record.file = "f";
  record.code = "UTF-8";
  for (const auto& field : fields) {
    record.Put(field.first);
    record.EndName();
  }
  for (const auto& field : fields) {
    record.Put(field.second);
    record.EndValue();
  }
  return record;
}

// The table takes a message's columns from the one before when their names
// lie together at the same spans with the same bytes. Messages one after
// another whose names differ only in their bytes, in where one ends, in
// their order or in a repeat, or whose fields are none: each table is the
// one of the same records written field by field, which is chained name by
// name every time.
TEST(Formats, NamesComparedAsOneBlockKeepEveryColumn) {
  using Fields = std::vector<std::pair<std::string, std::string>>;
  const std::vector<std::vector<Fields>> cases = {
      {{{"name", "1"}, {"mail", "2"}}, {{"name", "3"}, {"mail", "4"}}},
      {{{"ab", "1"}, {"cd", "2"}}, {{"ab", "3"}, {"ce", "4"}}},
      {{{"ab", "1"}, {"c", "2"}}, {{"a", "3"}, {"bc", "4"}}},
      {{{"ab", "1"}, {"cd", "2"}}, {{"cd", "3"}, {"ab", "4"}}},
      {{{"x", "1"}, {"x", "2"}}, {{"x", "3"}, {"y", "4"}}, {{"x", "5"}, {"x", "6"}}},
      {{{"v", "1"}}, {}, {{"v", "2"}}, {}, {}},
      {{}, {{"v", "1"}}},
      {{{"", "1"}, {"v", "2"}}, {{"v", "3"}, {"", "4"}}, {{"", "5"}, {"v", "6"}}},
      {{{"a long name of more than sixteen bytes", "1"}, {"b", "2"}},
       {{"a long name of more than sixteen byteZ", "3"}, {"b", "4"}},
       {{"a long name of more than sixteen byteZ", "5"}, {"b", "6"}}},
      {{{"\xe5\x90\x8d", "1"}}, {{"\xe5\x90\x8e", "2"}}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    std::vector<FormRecord> names_first, field_by_field;
    for (const Fields& fields : cases[c]) {
      names_first.push_back(NamesFirst(fields));
      EXPECT_TRUE(names_first.back().NamesTogether()) << c;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(names_first.back().name(i), fields[i].first) << c;
        EXPECT_EQ(names_first.back().value(i), fields[i].second) << c;
      }
      field_by_field.push_back(Record("f", fields));
    }
    EXPECT_EQ(Output(names_first, OutputFormat::Csv, {}), Output(field_by_field, OutputFormat::Csv, {})) << c;
    EXPECT_EQ(Output(names_first, OutputFormat::Tsv, {}), Output(field_by_field, OutputFormat::Tsv, {})) << c;
  }
  EXPECT_EQ(Output({NamesFirst({{"ab", "1"}, {"c", "2"}}), NamesFirst({{"a", "3"}, {"bc", "4"}})}, OutputFormat::Csv, {}),
            "(file),(message),ab,c,a,bc\r\nf,1,1,2,,\r\nf,1,,,3,4\r\n");
}

// A repeated name becomes an array in the place of its first value. Each record ends in a bare LF,
// unlike the CRLF of the CSV and TSV rows.
TEST(Formats, JsonLines) {
  FormRecord record = Record("dir/\"q\".eml", {{"msg", "line\r\n\ttab \\ \x01"}, {"c", "1"}, {"c", "2"}});
  EXPECT_EQ(Output({record, record}, OutputFormat::Json, {}),
            "{\"file\":\"dir/\\\"q\\\".eml\",\"message\":1,\"code\":\"UTF-8\",\"fields\":"
                "{\"msg\":\"line\\r\\n\\ttab \\\\ \\u0001\",\"c\":[\"1\",\"2\"]}}\n"
                "{\"file\":\"dir/\\\"q\\\".eml\",\"message\":1,\"code\":\"UTF-8\",\"fields\":"
                "{\"msg\":\"line\\r\\n\\ttab \\\\ \\u0001\",\"c\":[\"1\",\"2\"]}}\n");
  // With the mail columns switched on, an unset date or subject is written as an empty string
  // rather than left out, and a record without fields still gets an empty object.
  FormRecord mail = Record("m", {});
  mail.from = "山田 <t@x>";
  EXPECT_EQ(Output({mail}, OutputFormat::Json, {true}),
            "{\"file\":\"m\",\"message\":1,\"date\":\"\",\"from\":\"山田 <t@x>\",\"subject\":\"\",\"code\":\"UTF-8\","
            "\"fields\":{}}\n");
}

// JSON is UTF-8 whatever the file name's or a raw header's bytes: each
// byte that starts no UTF-8 character is one U+FFFD, whole characters stay.
TEST(Formats, JsonIsUtf8WhateverTheBytes) {
  const struct {
    std::string bytes, written;
  } cases[] = {
      {"caf\xE9.eml", "caf\xEF\xBF\xBD.eml"},           // Latin-1
      {"\x8E\x52", "\xEF\xBF\xBDR"},                    // Shift-JIS
      {"\xE5\xB1", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // a character cut short
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // an overlong form
      {"\xE5\xB1\xB1\xF0\x9F\x98\x80", "\xE5\xB1\xB1\xF0\x9F\x98\x80"},  // whole characters
  };
  for (const auto& c : cases) {
    FormRecord mail = Record(c.bytes, {});
    mail.subject = c.bytes;
    EXPECT_EQ(Output({mail}, OutputFormat::Json, {true}),
              "{\"file\":\"" + c.written + "\",\"message\":1,\"date\":\"\",\"from\":\"\",\"subject\":\"" + c.written +
                  "\",\"code\":\"UTF-8\",\"fields\":{}}\n")
        << c.bytes;
  }
}

TEST(Formats, TextBlocksWithAHeadPerMessageOnlyWhenSeveral) {
  const FormRecord one = Record("a", {{"n", "v"}, {"n", "w"}});
  EXPECT_EQ(Output({one}, OutputFormat::Text, {}), "n:\r\nv\r\n\r\nn:\r\nw\r\n\r\n");
  EXPECT_EQ(Output({one, one}, OutputFormat::Text, {}), "==> a #1 <==\r\n\r\nn:\r\nv\r\n\r\nn:\r\nw\r\n\r\n==> a #1 <==\r\n\r\nn:\r\nv\r\n\r\nn:\r\nw\r\n\r\n");
}

}  // namespace
}  // namespace kaimoji_cli
