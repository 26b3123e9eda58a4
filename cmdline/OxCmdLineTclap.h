// SPDX-License-Identifier: MIT
#ifndef OXCMDLINE_OXCMDLINETCLAP_H
#define OXCMDLINE_OXCMDLINETCLAP_H

// The argument classes, exceptions and interfaces of TCLAP, used as they
// are under the names of the front end. The command line itself, its output
// and the help and version actions are the front end's own.

#include <tclap/Arg.h>
#include <tclap/ArgException.h>
#include <tclap/CmdLineInterface.h>
#include <tclap/CmdLineOutput.h>
#include <tclap/Constraint.h>
#include <tclap/IgnoreRestVisitor.h>
#include <tclap/MultiArg.h>
#include <tclap/MultiSwitchArg.h>
#include <tclap/SwitchArg.h>
#include <tclap/UnlabeledMultiArg.h>
#include <tclap/UnlabeledValueArg.h>
#include <tclap/ValueArg.h>
#include <tclap/ValuesConstraint.h>
#include <tclap/Visitor.h>
#include <tclap/XorHandler.h>

// OxString values are taken as whole words, blanks included.
#include <ts/string.h>

namespace OxCmdLine {

using TCLAP::Arg;
using TCLAP::ArgException;
using TCLAP::ArgParseException;
using TCLAP::CmdLineInterface;
using TCLAP::CmdLineOutput;
using TCLAP::CmdLineParseException;
using TCLAP::Constraint;
using TCLAP::IgnoreRestVisitor;
using TCLAP::MultiArg;
using TCLAP::MultiSwitchArg;
using TCLAP::SpecificationException;
using TCLAP::StringLike;
using TCLAP::SwitchArg;
using TCLAP::UnlabeledMultiArg;
using TCLAP::UnlabeledValueArg;
using TCLAP::ValueArg;
using TCLAP::ValueLike;
using TCLAP::ValuesConstraint;
using TCLAP::Visitor;
using TCLAP::XorHandler;

}  // namespace OxCmdLine

#endif
