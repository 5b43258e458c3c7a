#include <iostream>
#include <string>
#include <vector>

#include "tools/table/table_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return minasera::tools::RunTableTool(args, std::cout, std::cerr);
}
