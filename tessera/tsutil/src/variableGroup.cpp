// SPDX-License-Identifier: MIT
#include <tsutil/configVariable.h>

#include <algorithm>

void OxVariableGroup::remove(OxBaseConfigVariable* variable) {
    // Erase-remove drops every copy of the pointer; a pointer that is not in the group leaves the
    // list unchanged.
    myVariables.erase(std::remove(myVariables.begin(), myVariables.end(), variable), myVariables.end());
}

// The root itself counts when it carries the group's name; otherwise exactly one object of that
// name must exist, and none or several give an empty value.
OxEnvValuePtr OxVariableGroup::getGroupValue(OxEnvironment environment) const {
    OxEnvValuePtr root = OxEnvObject::castToObject(environment.root());
    if (!root) return OxEnvValuePtr();
    if (root->name() == myName) return root;
    std::vector<OxEnvValuePtr> found = environment.getObjectsByName(myName);
    if (found.size() != 1) return OxEnvValuePtr();
    return OxEnvObject::castToObject(found.front());
}
