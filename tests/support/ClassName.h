// The class name of a node, without namespaces, for tests that check which
// class a factory made.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

template <class T> std::string className(const T &node)
{
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string result = status == 0 ? name : typeid(node).name();
    free(name);
    // Classes in an anonymous namespace carry its name.
    size_t colon = result.rfind("::");
    return colon == std::string::npos ? result : result.substr(colon + 2);
}
