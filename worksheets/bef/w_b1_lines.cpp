/*
 * Supplies the line numbers and texts of worksheet B-1 and the groups of lines that other code
 * handles together. Each call builds a new list, while the descriptions point to string literals
 * and so stay valid after the return.
 */
#include "worksheets/bef/w_b1_lines.h"

std::vector<DefaultLineB1> DefaultLinesB1() {
    static const char* const texts[] = {
        "Health Care Staff Cost",
        "Ratio of Staff Time to Total health Care Staff Time",
        "Total Health Care Staff Cost",
        "Injections/Infusions and related medical supplies cost",
        "Direct Cost",
        "Total direct cost of the FQHC",
        "Total administrative overhead",
        "Ratio of direct cost to total direct cost",
        "Overhead Cost",
        "Total cost of injections/infusions and their administration",
        "Total number of injections/infusions",
        "Cost per injections/infusion",
        "Number of injections/infusions administered to Original Medicare beneficiaries",
        "Cost of injections/infusions and their administration costs furnished to Medicare "
        "beneficiaries",
        "Total cost of injections/infusions and their administration costs",
        "Total Medicare cost of injections/infusions and their administration cost",
    };
    std::vector<DefaultLineB1> lines;
    int line = 1;
    for (const char* text : texts)
        lines.push_back({Currency::fromWhole(line++), text});
    return lines;
}

DefaultLineB1 CovidMaLineB1() {
    return {kCovidMaLineB1, "Number of COVID-19 injections/infusions administered to MA enrollees"};
}

std::vector<Currency> EnteredLinesB1() {
    return {kRatioLineB1, kTotalCountLineB1, kInjectionsLineB1, kCovidMaLineB1};
}

std::vector<Currency> InjectionTextLinesB1() {
    std::vector<Currency> lines{Currency::fromWhole(3), Currency::fromWhole(4)};
    for (int line = 10; line <= 16; ++line)
        lines.push_back(Currency::fromWhole(line));
    return lines;
}
