// Database records for the database tests: their fields as XML, documents, a World to load them into, and the error texts.
#pragma once

#include "platform/resource_document.h"
#include "shell/world.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The fields of one database record, in file order, written as XML elements.
class Fields {
public:
    Fields(std::initializer_list<std::pair<std::string, std::string>> items) : items_(items) {}

    // Replaces the value of a field where it stands, or appends the field.
    Fields& set(const std::string& key, const std::string& value);
    Fields& erase(const std::string& key);
    std::string xml() const;

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

std::string section(const std::string& name, const std::string& content);
platform::ResourceDocument document(const std::string& content, const std::string& name);

// A headless World with its shell prototypes, as the databases find it at start-up.
std::unique_ptr<World> makeWorld();

// The text of the fatal error the action ends with; empty when it returns.
std::string fatalText(const std::function<void()>& action);

std::string missingData(const std::string& address, const std::string& label);
std::string invalidData(const std::string& address, const std::string& label);

// Complete, valid records.
Fields ammunitionFields();  // a rifle round
Fields weaponFields();      // a rifle without muzzle flash
Fields vehicleFields();     // no men, no plough, no turret, no weapons
Fields aircraftFields();    // a fixed-wing type without weapons
Fields formationFields();   // no members
Fields flightFields();      // one aircraft of type 1
Fields periodFields();      // an army period of 1980/1 .. 1989/12
Fields eraFields();         // an era of 1940/1 .. 1959/12
