// Checks an analytics file (one JSON event a line) against the catalogue of events the game sends:
//     analytics_check CATALOGUE.json ANALYTICS.jsonl
//     analytics_check CATALOGUE.json --names          (prints the catalogue's names, one a line)
// Every event of the catalogue must be there, each event with exactly its parameters, in order and of their types;
// a name outside the catalogue, a threshold sent twice, or a kind of video never watched is a fault. One line per
// fault, exit status 1 when there is any.
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

bool ParamFits(const Json& spec, const Json& value) {
    if (spec["type"] == "integer" ? !value.is_number_integer() : !value.is_string()) {
        return false;
    }
    if (!spec.contains("values")) {
        return true;
    }
    for (const Json& allowed : spec["values"]) {
        if (allowed == value) {
            return true;
        }
    }
    return false;
}

// The parameters of one sent event against its catalogue entry, names in the catalogue's order.
bool EventFits(const Json& entry, const Json& params) {
    const Json& specs = entry["params"];
    if (!params.is_object() || params.size() != specs.size()) {
        return false;
    }
    size_t i = 0;
    for (const auto& [name, value] : params.items()) {
        if (specs[i]["name"] != name || !ParamFits(specs[i], value)) {
            return false;
        }
        ++i;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: analytics_check CATALOGUE.json ANALYTICS.jsonl|--names\n";
        return 2;
    }
    std::ifstream catalogueFile(argv[1]);
    const Json catalogue = Json::parse(catalogueFile, nullptr, false);
    if (catalogue.is_discarded() || !catalogue.contains("events")) {
        std::cerr << "analytics_check: " << argv[1] << " is not a catalogue\n";
        return 2;
    }
    std::map<std::string, const Json*> entries;
    for (const Json& entry : catalogue["events"]) {
        entries[entry["name"].get<std::string>()] = &entry;
    }
    if (std::string(argv[2]) == "--names") {
        for (const auto& entry : entries) {
            std::cout << entry.first << "\n";
        }
        return 0;
    }

    std::vector<std::string> faults;
    std::map<std::string, int> counts;
    std::map<std::string, std::set<std::string>> valuesSeen;
    std::ifstream events(argv[2]);
    if (!events) {
        std::cerr << "analytics_check: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::string line;
    for (int number = 1; std::getline(events, line); ++number) {
        const std::string where = std::string(argv[2]) + ":" + std::to_string(number) + ": ";
        const Json event = Json::parse(line, nullptr, false);
        if (event.is_discarded() || !event.contains("name") || !event["name"].is_string()) {
            faults.push_back(where + "not an event: " + line);
            continue;
        }
        const std::string name = event["name"];
        const auto entry = entries.find(name);
        if (entry == entries.end()) {
            faults.push_back(where + name + " is not in the catalogue");
            continue;
        }
        const Json params = event.value("params", Json::object());
        if (!EventFits(*entry->second, params)) {
            faults.push_back(where + name + " has the parameters " + params.dump() + ", not those of the catalogue");
            continue;
        }
        ++counts[name];
        const std::string value = params.empty() ? "" : params.begin().value().dump();
        if (!valuesSeen[name].insert(value).second && entry->second->value("oncePerValue", false)) {
            faults.push_back(where + name + " " + value + " was sent before");
        }
    }

    for (const auto& [name, entry] : entries) {
        if (counts[name] == 0) {
            faults.push_back("never sent: " + name);
            continue;
        }
        if (entry->value("everyValue", false)) {
            for (const Json& value : (*entry)["params"][0]["values"]) {
                if (!valuesSeen[name].contains(value.dump())) {
                    faults.push_back("never sent: " + name + " with " + value.dump());
                }
            }
        }
        std::cout << name << ": " << counts[name] << "\n";
    }
    for (const std::string& fault : faults) {
        std::cout << "FAULT " << fault << "\n";
    }
    return faults.empty() ? 0 : 1;
}
