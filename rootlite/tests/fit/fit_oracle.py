#!/usr/bin/python3
"""Fits with iminuit (Minuit2), the oracle the fitter's results are held against.

Reads a JSON list of cases from stdin. Each case gives the model as a numpy expression in
x0 (and x1: the points' coordinates) and p (the parameters), for x errors its slope
d model / d x0 as another, (for errors in x1 too, d model / d x1 as "slope1" with "ex1"), the points, the objective ("chi2" or "poisson"), start values,
fixed parameters and limits (and, optionally, first steps and the bins' weights of a weighted likelihood, whose errors are then ROOT's weight-corrected ones). Writes, per case, the values, the errors (HESSE), the minimum
and whether it converged (with "minos" set, MINOS's lower and upper errors too). With --time N it fits each case N times and writes the mean
seconds a fit (MIGRAD and HESSE) takes instead.
"""
import json
import sys
import time

import numpy as np
from iminuit import Minuit


def objective(case, squared=False):
    names = {"np": np}
    x = np.array(case["x"], dtype=float).reshape(len(case["y"]), -1)
    names["x0"] = x[:, 0]
    if x.shape[1] > 1:
        names["x1"] = x[:, 1]
    model = eval("lambda p: " + case["model"], dict(names))
    y = np.array(case["y"], dtype=float)
    ey2 = np.array(case["ey"], dtype=float) ** 2
    ex = np.array(case["ex"], dtype=float) if case.get("ex") else None
    slope = eval("lambda p: " + case["slope"], dict(names)) if ex is not None else None
    ex1 = np.array(case["ex1"], dtype=float) if case.get("ex1") else None
    slope1 = eval("lambda p: " + case["slope1"], dict(names)) if ex1 is not None else None

    if case["kind"] == "chi2":
        if ex is None:
            return (lambda p: float(np.sum((y - model(p)) ** 2 / ey2))), Minuit.LEAST_SQUARES
        if ex1 is None:
            return (lambda p: float(np.sum((y - model(p)) ** 2 / (ey2 + (slope(p) * ex) ** 2)))), Minuit.LEAST_SQUARES
        return (lambda p: float(np.sum((y - model(p)) ** 2 / (ey2 + (slope(p) * ex) ** 2 + (slope1(p) * ex1) ** 2)))), \
            Minuit.LEAST_SQUARES

    positive = y > 0
    weights = np.array(case["weights"], dtype=float) if case.get("weights") else np.ones(len(y))
    if squared:
        weights = weights ** 2

    def nll(p):
        f = np.maximum(model(p), sys.float_info.min)
        t = f - y
        t[positive] += y[positive] * np.log(y[positive] / f[positive])
        return float(np.sum(weights * t))
    return nll, Minuit.LIKELIHOOD


def minuit(case, precise):
    fcn, errordef = objective(case)
    m = Minuit(fcn, case["start"], name=case["names"])
    m.errordef = errordef
    if case.get("steps"):
        m.errors = case["steps"]
    if precise:
        m.strategy = 2
        m.tol = 1e-6
    for i, lim in enumerate(case.get("limits", [])):
        if lim:
            m.limits[i] = tuple(lim)
    for i, fixed in enumerate(case.get("fixed", [])):
        m.fixed[i] = bool(fixed)
    m.migrad()
    if precise:
        m.migrad()
    m.hesse()
    return m


def weight_corrected_errors(case, m):
    """A weighted likelihood's errors as ROOT corrects them: C H2 C, C the fit's covariance,
    H2 the Hessian of the likelihood with the weights squared (from HESSE there)."""
    fcn2, errordef = objective(case, squared=True)
    m2 = Minuit(fcn2, list(m.values), name=case["names"])
    m2.errordef = errordef
    for i, fixed in enumerate(case.get("fixed", [])):
        m2.fixed[i] = bool(fixed)
    m2.hesse()
    free = [i for i in range(len(case["names"])) if not m.fixed[i]]
    c = np.array(m.covariance)[np.ix_(free, free)]
    h2 = np.linalg.inv(np.array(m2.covariance)[np.ix_(free, free)]) * (2 * errordef)
    corrected = c @ h2 @ c / (2 * errordef)
    errors = [0.0] * len(case["names"])
    for k, i in enumerate(free):
        errors[i] = float(np.sqrt(corrected[k, k]))
    return errors


def main():
    cases = json.load(sys.stdin)
    if len(sys.argv) > 2 and sys.argv[1] == "--time":
        n = int(sys.argv[2])
        out = []
        for case in cases:
            t0 = time.perf_counter()
            for _ in range(n):
                minuit(case, False)
            out.append((time.perf_counter() - t0) / n)
        json.dump(out, sys.stdout)
        return
    out = []
    for case in cases:
        m = minuit(case, True)
        answer = {"values": list(m.values), "errors": list(m.errors), "fval": m.fval, "valid": bool(m.valid)}
        if case.get("weights"):
            answer["errors"] = weight_corrected_errors(case, m)
        if case.get("minos"):
            m.minos()
            answer["lower"] = [m.merrors[n].lower if not m.fixed[n] else 0 for n in case["names"]]
            answer["upper"] = [m.merrors[n].upper if not m.fixed[n] else 0 for n in case["names"]]
        out.append(answer)
    json.dump(out, sys.stdout)


main()
