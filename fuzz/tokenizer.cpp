// The tokenizer on any text and delimiter: the first line of the input is the delimiter. It must
// hand out exactly the pieces it counted.
#include "frontend/tokenizer.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\n');
  if (cut == 0 || cut == std::string::npos) return 0;
  auto tokens = Tokenizer::Create(input.substr(cut + 1));
  tokens->Tokenize(input.substr(0, cut));
  const int count = tokens->CountTokens();
  int handed = 0;
  for (; handed <= count && tokens->HasMoreTokens() == 1; ++handed) tokens->NextToken();
  if (handed != count || tokens->Split(input.substr(0, cut)).size() != static_cast<std::size_t>(count))
    std::abort();
  return 0;
}
