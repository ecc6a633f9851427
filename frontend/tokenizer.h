#pragma once
// Splits a text on a delimiter into pieces (empty ones kept) and hands them out in order.
#include <list>
#include <memory>
#include <string>
#include <vector>

class Tokenizer {
 public:
  std::string theString;
  std::list<std::string> tokenList;
  std::list<std::string>::iterator tokenLink = tokenList.end();  // end(): every piece handed out

  Tokenizer() = default;
  Tokenizer(const Tokenizer&) = delete;
  Tokenizer& operator=(const Tokenizer&) = delete;

  static std::shared_ptr<Tokenizer> Create(const std::string& text);
  void Set(const std::string& text);
  std::string Get() const;
  std::string ToString() const;
  // delimiter must not be empty. Near the end of the text the missing characters of a delimiter
  // count as blanks.
  void Tokenize(const std::string& delimiter);
  int CountTokens() const;
  std::string NextToken();
  void GotoFirstToken();
  int HasMoreTokens() const;
  std::vector<std::string> TokensToArray() const;
  std::vector<std::string> Split(const std::string& delimiter);
};
